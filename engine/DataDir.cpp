#include "engine/DataDir.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include <fmt/format.h>

namespace Engine {

namespace {

std::filesystem::path HomeDir()
{
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir) return entry->pw_dir;
    return {};
}

} // namespace

std::filesystem::path ResolveDataDir(const std::string& overrideDir)
{
    if (!overrideDir.empty()) return overrideDir;
    // The XDG rule: a relative XDG_DATA_HOME is invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "scrumble";
    std::filesystem::path home = HomeDir();
    if (home.empty())
        throw std::runtime_error("cannot find a data folder: neither XDG_DATA_HOME nor HOME is set; pass --data-dir");
    return home / ".local" / "share" / "scrumble";
}

void EnsureDataDir(const std::filesystem::path& dir)
{
    std::error_code ec;
    auto status = std::filesystem::status(dir, ec);
    if (!std::filesystem::exists(status)) {
        if (dir.has_parent_path() && dir.parent_path() != dir) {
            std::filesystem::create_directories(dir.parent_path(), ec);
            if (ec) throw std::runtime_error(fmt::format("cannot create the data folder {}: {}", dir.string(), ec.message()));
        }
        if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
            throw std::runtime_error(fmt::format("cannot create the data folder {}: {}", dir.string(), std::strerror(errno)));
        // mkdir honours the umask, which can only take bits away; set the mode exactly.
        chmod(dir.c_str(), 0700);
        status = std::filesystem::status(dir, ec);
    }
    if (!std::filesystem::is_directory(status))
        throw std::runtime_error(fmt::format("the data folder {} exists but is not a folder", dir.string()));
}

std::string DataDirWriteProblem(const std::filesystem::path& dir)
{
    if (access(dir.c_str(), W_OK | X_OK) != 0) return std::strerror(errno);
    return {};
}

} // namespace Engine
