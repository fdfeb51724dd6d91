#pragma once
// ---------------------------------------------------------------------------
// GameApp: one run of the game — the data folder, the log file, the store,
// the engine world with the game's objects, and the frame loop until the
// frame limit, a quit request or a signal.
// ---------------------------------------------------------------------------
#include "main/Options.h"

namespace Scrumble {

class GameApp {
public:
    explicit GameApp(Options options) : _options(std::move(options)) {}
    // Runs to the end; returns the process exit code.
    int Run();

private:
    void BuildScene();
    Options _options;
};

} // namespace Scrumble
