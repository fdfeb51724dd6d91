#pragma once
// ---------------------------------------------------------------------------
// IdFile: an identifier made once per install and kept in a small file of the
// data folder, so it stays the same across restarts.
//
// The file holds the id and nothing else. One whose content is not a valid
// id (cut short, edited) is replaced by a new id with a warning; a file that
// cannot be written leaves the new id in use for this run only, with a
// warning, so the game always gets an id.
// ---------------------------------------------------------------------------
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

class IdFile {
public:
    static std::string LoadOrCreate(const std::filesystem::path& file, const std::function<std::string()>& make,
                                    const std::function<bool(std::string_view)>& valid);
    // Writes text through a temporary file and a rename, so a crash leaves the old or the new content.
    static bool WriteAtomically(const std::filesystem::path& file, std::string_view text);
};

} // namespace Engine
