#pragma once
// ---------------------------------------------------------------------------
// ProcessLauncher: starts a desktop helper program (xdg-open, notify-send)
// without waiting for it and without a shell.
//
// Arguments go to the program as an argument vector, so a web address or a
// notification text is never parsed by a shell, whatever characters it holds.
// The child starts with default signal handling and an empty signal mask and
// reads nothing from our standard input. Finished children are reaped on
// later launches and by ReapFinished, so none lingers as a zombie for long.
// In the browser build no program is ever found or started.
// ---------------------------------------------------------------------------
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class ProcessLauncher {
public:
    // The program's path when it is an executable file in a folder of PATH.
    static std::optional<std::filesystem::path> FindOnPath(std::string_view program);
    // Starts argv[0] (a path) with the rest as its arguments; false when it could not start.
    static bool Launch(const std::vector<std::string>& argv);
    static void ReapFinished();
};

} // namespace Engine
