/*
 * Picks the data folder from the first source that gives one: the caller's override, an absolute
 * XDG_DATA_HOME, then the home folder. It only builds the path and creates nothing.
 */
#include "engine/DataDir.h"

#include <cstdlib>
#include <pwd.h>
#include <stdexcept>
#include <unistd.h>

namespace Engine {

namespace {

std::filesystem::path HomeDir()
{
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    // Used when HOME is unset or empty; an empty result makes ResolveDataDir throw.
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

} // namespace Engine
