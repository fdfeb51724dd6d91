/*
 * Finds programs on the PATH and starts them without waiting for their exit. The pid of each
 * started child goes into a list guarded by one mutex; later launches and ReapFinished go through
 * that list and collect the children that have ended, so they don't stay behind as zombies.
 */
#include "engine/services/ProcessLauncher.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Engine {

namespace {

std::mutex g_mutex;
std::vector<pid_t> g_children;

void ReapLocked()
{
    for (auto it = g_children.begin(); it != g_children.end();) {
        int status = 0;
        pid_t done = waitpid(*it, &status, WNOHANG);
        // Zero means still running, so the pid stays listed. ECHILD means there is no such child
        // left to collect, and keeping it would retry the pid on every pass.
        if (done == *it || (done < 0 && errno == ECHILD)) it = g_children.erase(it);
        else ++it;
    }
}

} // namespace

std::optional<std::filesystem::path> ProcessLauncher::FindOnPath(std::string_view program)
{
    if (program.empty() || program.find('/') != std::string_view::npos) return std::nullopt;
    const char* path = std::getenv("PATH");
    std::string_view folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        std::size_t colon = folders.find(':');
        // Without a colon, substr takes the whole rest. "/a::/b" gives /a, then an empty entry
        // that is skipped, then /b.
        std::string_view folder = folders.substr(0, colon);
        if (!folder.empty()) {
            std::filesystem::path candidate = std::filesystem::path(folder) / std::string(program);
            std::error_code ec;
            if (std::filesystem::is_regular_file(candidate, ec) && access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        if (colon == std::string_view::npos) return std::nullopt;
        folders.remove_prefix(colon + 1);
    }
}

bool ProcessLauncher::Launch(const std::vector<std::string>& argv)
{
    if (argv.empty()) return false;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // The pointers borrow argv's strings, so argv must outlive the spawn call.
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    // A child inherits blocked and ignored signals; it starts with none blocked and default
    // handling instead, whatever this process has set.
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t child = 0;
    int rc = posix_spawnp(&child, args[0], &actions, &attributes, args.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);

    // Locked only after the spawn, so starting a program holds up no other caller.
    std::lock_guard lock(g_mutex);
    ReapLocked();
    if (rc != 0) return false;
    g_children.push_back(child);
    return true;
}

void ProcessLauncher::ReapFinished()
{
    std::lock_guard lock(g_mutex);
    ReapLocked();
}

} // namespace Engine
