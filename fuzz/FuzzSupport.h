#pragma once
// ---------------------------------------------------------------------------
// Shared pieces of the fuzz targets (clang's libFuzzer, see fuzz/README.md).
//
// Each target feeds one reader of outside data with arbitrary bytes. A
// reader may refuse them only the way it promises (an Engine::AssetError for
// an asset, a log line and a default for a stored value); anything else that
// escapes is left to reach libFuzzer, which reports it as a crash.
// ---------------------------------------------------------------------------
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

#include "engine/AssetError.h"
#include "engine/Assets.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

namespace Fuzz {

// A folder of this process's own under the temporary directory, removed when the process exits.
class Folder {
public:
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "scrumble-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder like " + pattern);
        _path = pattern;
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    const std::filesystem::path& Path() const { return _path; }

    // The process's one folder.
    static Folder& Shared() {
        static Folder folder;
        return folder;
    }

private:
    std::filesystem::path _path;
};

inline std::string Text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

inline void Quiet() {
    static const bool once = [] {
        Engine::Log::SetConsole(false);
        return true;
    }();
    (void)once;
}

// Writes the bytes as the asset `name` (such as "GameplayParams" or "Levels/Crater") of a
// scratch asset folder and runs `load`; an AssetError is the promised refusal.
template <class Load>
void AssetFile(const std::uint8_t* data, std::size_t size, const std::string& name, Load load) {
    Quiet();
    const std::filesystem::path root = Folder::Shared().Path() / "assets";
    const std::filesystem::path file = root / (name + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
    Engine::Assets::SetRoot(root);
    try {
        load();
    } catch (const Engine::AssetError&) {
    }
}

// A preferences store in the scratch folder, installed for Prefs, for the targets of stored values.
inline Engine::KeyValueStore& Store() {
    static std::unique_ptr<Engine::KeyValueStore> store = [] {
        Quiet();
        auto made = std::make_unique<Engine::KeyValueStore>(Folder::Shared().Path() / "prefs.db");
        Engine::Prefs::Install(made.get());
        return made;
    }();
    return *store;
}

} // namespace Fuzz
