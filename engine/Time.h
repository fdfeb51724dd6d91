#pragma once
// ---------------------------------------------------------------------------
// Time: the clock of the current world, as game code reads it.
// Inside a fixed step DeltaTime is the step length and GameTime the step's time.
// ---------------------------------------------------------------------------
#include <cstdint>

namespace Engine {

class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static double GameTime();
    // The time of the last fixed step: rules that decide play count on it.
    static double FixedTime();
    static double RealTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static std::uint64_t FrameCount();
};

} // namespace Engine
