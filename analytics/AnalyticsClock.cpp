/*
 * Gives UTC time from one shared fixed value when it is set, else from the system clock; the
 * second and millisecond counts derive from that same reading.
 */
#include "analytics/AnalyticsClock.h"

#include <chrono>

namespace QuillonModules::Analytics {

namespace {
std::optional<AnalyticsClock::TimePoint> g_fixed;
}

AnalyticsClock::TimePoint AnalyticsClock::UtcNow() {
    if (g_fixed) return *g_fixed;
    return std::chrono::floor<UtcTimestamp::Ticks>(std::chrono::system_clock::now());
}

int64_t AnalyticsClock::UnixSeconds() {
    // Floor rounds toward the past, even before 1970: -0.5 s becomes -1, not 0.
    return std::chrono::floor<std::chrono::seconds>(UtcNow()).time_since_epoch().count();
}

int64_t AnalyticsClock::UnixMilliseconds() {
    return std::chrono::floor<std::chrono::milliseconds>(UtcNow()).time_since_epoch().count();
}

void AnalyticsClock::Set(std::optional<TimePoint> fixed) { g_fixed = fixed; }

void AnalyticsClock::Advance(UtcTimestamp::Ticks by) {
    if (g_fixed) *g_fixed += by;
}

} // namespace QuillonModules::Analytics
