#pragma once
// ---------------------------------------------------------------------------
// AssetCheck: every asset file read whole before the first frame.
//
// The game reads some files only when a screen or a match first needs them;
// a fault there would show minutes into play, or be logged and played past.
// This check reads every file the game uses with the same strict readers,
// then the agreements between files (a spawn point for every kart of a
// match, an arena for every level), and throws Engine::AssetError naming the
// file, field, value and expectation of the first fault: start-up stops
// with exit code 2 before anything is drawn.
// ---------------------------------------------------------------------------

namespace Scrumble {

class AssetCheck {
public:
    // Throws Engine::AssetError on the first faulty asset.
    static void CheckAll();
};

} // namespace Scrumble
