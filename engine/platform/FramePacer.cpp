/*
 * Blocks the caller until a deadline that moves on by one interval per call, using hooks that
 * default to the steady clock and the current thread.
 */
#include "engine/platform/FramePacer.h"

#include <thread>

namespace Engine {

FramePacer::FramePacer()
    : _hooks{[] { return Clock::now(); }, [](Clock::duration d) { std::this_thread::sleep_for(d); },
             [] { std::this_thread::yield(); }} {}

void FramePacer::SetInterval(double seconds) {
    _interval = seconds > 0.0 ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds))
                              : Clock::duration{0};
    // The stored deadline was counted with the old interval, so the next Wait starts afresh.
    _started = false;
}

void FramePacer::Wait() {
    if (_interval <= Clock::duration{0}) return;
    Clock::time_point now = _hooks.now();
    if (!_started) {
        _started = true;
        _next = now + _interval;
        return;
    }
    if (now < _next) {
        if (_next - now > kSpin) _hooks.sleep(_next - now - kSpin);
        while ((now = _hooks.now()) < _next) _hooks.yield();
    }
    // The next deadline keeps the cadence unless this frame is already a whole interval late.
    _next += _interval;
    // At 10 ms with a deadline of 100, waking at 104 leaves 110 next; waking at 112 gives 122.
    if (_next <= now) _next = now + _interval;
}

} // namespace Engine
