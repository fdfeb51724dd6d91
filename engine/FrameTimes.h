#pragma once
// ---------------------------------------------------------------------------
// FrameTimes: the work of the last kWindow drawn frames, summarised as a
// developer reads it (median, 95th percentile, the longest) for the frame
// statistics overlay. Adding a frame costs a store; the summary sorts a copy.
// ---------------------------------------------------------------------------
#include <array>
#include <cstddef>

namespace Engine {

class FrameTimes {
public:
    static constexpr std::size_t kWindow = 120;
    struct Summary {
        std::size_t frames = 0;
        double medianMs = 0, p95Ms = 0, maxMs = 0;
    };

    void Add(double workMs);
    Summary Recent() const;

private:
    std::array<double, kWindow> _work{};
    std::size_t _next = 0;
    std::size_t _count = 0;
};

} // namespace Engine
