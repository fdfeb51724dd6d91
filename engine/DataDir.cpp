/*
 * Creates the data folder when its path is empty and probes an existing one for write access.
 * Failed creation throws, while missing write access comes back as text, so the caller can carry
 * on.
 */
#include "engine/DataDir.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include <fmt/format.h>

namespace Engine {

void EnsureDataDir(const std::filesystem::path& dir)
{
    std::error_code ec;
    auto status = std::filesystem::status(dir, ec);
    if (!std::filesystem::exists(status)) {
        // A bare relative name has an empty parent and a root is its own parent; neither needs
        // parents made.
        if (dir.has_parent_path() && dir.parent_path() != dir) {
            std::filesystem::create_directories(dir.parent_path(), ec);
            if (ec) throw std::runtime_error(fmt::format("cannot create the data folder {}: {}", dir.string(), ec.message()));
        }
        // EEXIST means the path appeared since the check above; the status read again below
        // decides whether it is a folder.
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
