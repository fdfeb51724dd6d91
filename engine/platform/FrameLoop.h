#pragma once
// ---------------------------------------------------------------------------
// FrameLoop: who calls the frame, the target's way.
//
// On the desktop the loop is ours: Run calls frame back to back (the frame
// itself paces, see WindowedRunner) until it returns false, then finish, and
// returns. In the browser the page must return to the browser between frames
// or it freezes: Run hands frame to the browser's animation frames (one call
// per displayed frame, paced by the display) and returns at once, so what
// frame and finish use must not live on the caller's stack. When frame
// returns false the browser stops calling and finish runs once. Either way
// finish runs outside any frame, so it may destroy what the frames used.
//
// Either way the game's frame code runs once per call with the same maths
// (the measured frame length, clamped, fed to the world's fixed steps).
// ---------------------------------------------------------------------------
#include <functional>

namespace Engine {

class FrameLoop {
public:
    static void Run(std::function<bool()> frame, std::function<void()> finish);
    // True when the host paces frames (the browser's animation frames): the frame must not wait itself.
    static bool HostPaced();
};

} // namespace Engine
