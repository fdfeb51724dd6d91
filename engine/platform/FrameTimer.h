#pragma once
// ---------------------------------------------------------------------------
// FrameTimer: the length of each frame of a window's loop, measured on the
// wall clock, the same on both targets whoever calls the frame (our loop on
// the desktop, the browser's animation frames on the web).
//
// The first frame has nothing to measure and gets firstLength. Later ones
// get the time since the previous measurement, clamped to [0, maxLength]:
// a stall (a dragged window, a tab in the background, a debugger) must not
// hand the world one giant step, and a clock that steps back gives nothing.
// The world cuts each length into its fixed steps.
// ---------------------------------------------------------------------------
#include <chrono>
#include <optional>

namespace Engine {

class FrameTimer {
public:
    using Clock = std::chrono::steady_clock;

    FrameTimer(float maxLength, float firstLength) : _maxLength(maxLength), _firstLength(firstLength) {}

    // The length of the frame about to run: since the last call, clamped (firstLength on the first).
    float Next(Clock::time_point now);
    // The next call measures from here (a frame that was not run, such as a hidden window's wait).
    void Restart(Clock::time_point now) { _last = now; }

private:
    float _maxLength;
    float _firstLength;
    std::optional<Clock::time_point> _last;
};

} // namespace Engine
