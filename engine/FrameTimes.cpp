/*
 * Keeps the newest frame times in a ring and summarises them from a sorted copy, which leaves the
 * ring's order intact for the next Add.
 */
#include "engine/FrameTimes.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void FrameTimes::Add(double workMs) {
    _work[_next] = workMs;
    _next = (_next + 1) % kWindow;
    _count = std::min(_count + 1, kWindow);
}

FrameTimes::Summary FrameTimes::Recent() const {
    Summary summary;
    summary.frames = _count;
    if (_count == 0) return summary;
    std::array<double, kWindow> sorted = _work;
    // Until the ring is full only the first _count slots hold frames; sorting the unused zeros in
    // would pull the results down.
    std::sort(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(_count));
    // Nearest rank: the smallest value at or above the given share of the frames.
    auto rank = [&](double share) {
        // With 10 frames the 0.95 share gives ceil(9.5) = 10, so index 9.
        const auto index = static_cast<std::size_t>(std::ceil(share * static_cast<double>(_count)));
        return sorted[std::clamp<std::size_t>(index, 1, _count) - 1];
    };
    summary.medianMs = rank(0.5);
    summary.p95Ms = rank(0.95);
    summary.maxMs = sorted[_count - 1];
    return summary;
}

} // namespace Engine
