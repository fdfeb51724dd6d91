#pragma once
// ---------------------------------------------------------------------------
// AnalyticsClock: the wall clock that cohorts, sessions and "last seen" are
// counted in.
//
// Calendar facts (install day, new day, days after install) depend on the
// current UTC time, so the module reads it from here and nowhere else; tests
// fix it to land on year ends, week boundaries and day changes. Session
// lengths are real time since start-up, which is the engine's Time.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <optional>

#include "analytics/UtcTimestamp.h"

namespace QuillonModules::Analytics {

class AnalyticsClock {
public:
    using TimePoint = UtcTimestamp::TimePoint;

    // The current UTC time in 100-nanosecond ticks (the fixed one while set).
    static TimePoint UtcNow();
    // Whole seconds since 1970-01-01 00:00:00 UTC.
    static int64_t UnixSeconds();
    // Whole milliseconds since 1970-01-01 00:00:00 UTC (session ids).
    static int64_t UnixMilliseconds();

    // Fixes the clock at a time (tests); std::nullopt returns to the system clock.
    static void Set(std::optional<TimePoint> fixed);
    // Moves a fixed clock on.
    static void Advance(UtcTimestamp::Ticks by);
};

} // namespace QuillonModules::Analytics
