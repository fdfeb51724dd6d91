#include "engine/DataDir.h"

namespace Engine {

// The page's start-up script mounts IndexedDB's folder at kWebDataDir and reads it back before
// main runs (or leaves a folder in memory when storage is refused, and says so once).
std::filesystem::path ResolveDataDir(const std::string& overrideDir)
{
    if (!overrideDir.empty()) return overrideDir;
    return kWebDataDir;
}

} // namespace Engine
