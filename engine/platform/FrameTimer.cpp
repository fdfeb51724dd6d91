/*
 * Swaps the stored time point for the new one, so a length runs from the preceding Next or
 * Restart.
 */
#include "engine/platform/FrameTimer.h"

#include <algorithm>
#include <utility>

namespace Engine {

float FrameTimer::Next(Clock::time_point now)
{
    const std::optional<Clock::time_point> last = std::exchange(_last, now);
    if (!last) return _firstLength;
    return std::clamp(std::chrono::duration<float>(now - *last).count(), 0.f, _maxLength);
}

} // namespace Engine
