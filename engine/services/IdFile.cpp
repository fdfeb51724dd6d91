/*
 * Returns the id kept in a file, or makes one and stores it when the file is absent or its content
 * fails the caller's check. LoadOrCreate leaves the storing to WriteAtomically and returns the new
 * id whether or not that succeeds.
 */
#include "engine/services/IdFile.h"

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unistd.h>

#include <fmt/format.h>

#include "engine/DataDirHealth.h"
#include "engine/Log.h"

namespace Engine {

std::string IdFile::LoadOrCreate(const std::filesystem::path& file, const std::function<std::string()>& make,
                                 const std::function<bool(std::string_view)>& valid)
{
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::string id = text.str();
        while (!id.empty() && (id.back() == '\n' || id.back() == '\r' || id.back() == ' ')) id.pop_back();
        // Checked after the trailing blanks are gone, since the id is stored with a newline behind
        // it.
        if (valid(id)) return id;
        Log::Warning(fmt::format("{} does not hold a valid id; a new one replaces it", file.string()));
    }
    std::string id = make();
    if (!WriteAtomically(file, id + "\n"))
        Log::Write(DataDirHealth::FaultLevel(), fmt::format("{} cannot be written; the new id holds for this run only", file.string()));
    return id;
}

bool IdFile::WriteAtomically(const std::filesystem::path& file, std::string_view text)
{
    std::filesystem::path temp = file;
    temp += ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // The data is synced before the rename, so the final name is not moved onto content still
    // unwritten; a short write counts as failure.
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
    // close stands first so that the descriptor is released even when the write failed.
    ok = ::close(fd) == 0 && ok;
    std::error_code ec;
    if (ok) std::filesystem::rename(temp, file, ec);
    if (!ok || ec) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

} // namespace Engine
