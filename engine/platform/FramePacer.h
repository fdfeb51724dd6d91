#pragma once
// ---------------------------------------------------------------------------
// FramePacer: holds a window's frames to a steady rate when nothing else
// does (vsync refused, or a frame cap the player asked for).
//
// Wait() returns when one interval has passed since the previous deadline.
// It sleeps most of the wait and spins through the last millisecond, since
// a sleep may wake late but never early, and a late wake is a visibly late
// frame. Deadlines follow each other by exactly one interval, so the rate
// holds on average; a frame that ran later than a whole interval starts a
// fresh count instead of hurrying the next frames to catch up. An interval
// of 0 never waits. The clock and the sleep are hooks so the maths can be
// tested without waiting.
// ---------------------------------------------------------------------------
#include <chrono>
#include <functional>

namespace Engine {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    struct Hooks {
        std::function<Clock::time_point()> now;
        std::function<void(Clock::duration)> sleep;
        std::function<void()> yield; // one turn of the final spin
    };
    // How much of the wait is spun instead of slept.
    static constexpr Clock::duration kSpin = std::chrono::milliseconds(1);

    FramePacer();
    explicit FramePacer(Hooks hooks) : _hooks(std::move(hooks)) {}

    // Seconds between two frames; 0 turns pacing off.
    void SetInterval(double seconds);
    double Interval() const { return std::chrono::duration<double>(_interval).count(); }
    // Blocks until the next frame is due (see above); the first call only starts the count.
    void Wait();
    // Forgets the deadline, as after a pause in which no frame was paced.
    void Restart() { _started = false; }

private:
    Hooks _hooks;
    Clock::duration _interval{0};
    Clock::time_point _next{};
    bool _started = false;
};

} // namespace Engine
