#pragma once
// ---------------------------------------------------------------------------
// IMatchFlow: what the screens ask of the match director — start a match,
// start a given level, play the current level again, leave the match.
//
// The panels never build matches themselves; they call these through
// `instance`, which the match director sets to itself when it is created.
// Until one is there (menus shown without a match director, tests of a
// single panel) a request is logged and dropped, so a button never crashes
// the game.
// ---------------------------------------------------------------------------
#include <cstdint>

namespace Scrumble::Game::UI {

class IMatchFlow {
public:
    virtual ~IMatchFlow() = default;

    virtual void StartGame() = 0;
    virtual void StartGameAtLevel(std::int32_t level) = 0;
    virtual void RepeatLevel() = 0;
    // The player leaves the match for the main menu: whatever the match runs besides the screens
    // (the tutorial's script) stops with it. Nothing to stop by default.
    virtual void LeaveMatch() {}

    static inline IMatchFlow* instance = nullptr;

    // The requests of the screens: forwarded to `instance`, or logged when there is none.
    static void RequestStartGame();
    static void RequestStartGameAtLevel(std::int32_t level);
    static void RequestRepeatLevel();
    static void RequestLeaveMatch();
};

} // namespace Scrumble::Game::UI
