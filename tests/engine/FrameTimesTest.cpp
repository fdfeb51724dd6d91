// FrameTimes: the overlay's summary of the last frames, by nearest rank, forgetting older frames.
#include <gtest/gtest.h>

#include "engine/FrameTimes.h"

using Engine::FrameTimes;

namespace {

TEST(FrameTimesTest, SummarisesTheLastWindowOfFrames) {
    FrameTimes times;
    EXPECT_EQ(times.Recent().frames, 0u);
    for (int i = 1; i <= 20; ++i) times.Add(static_cast<double>(i));
    FrameTimes::Summary s = times.Recent();
    EXPECT_EQ(s.frames, 20u);
    EXPECT_EQ(s.medianMs, 10.0);
    EXPECT_EQ(s.p95Ms, 19.0);
    EXPECT_EQ(s.maxMs, 20.0);
    // Older frames leave the window.
    for (std::size_t i = 0; i < FrameTimes::kWindow; ++i) times.Add(1.0);
    s = times.Recent();
    EXPECT_EQ(s.frames, FrameTimes::kWindow);
    EXPECT_EQ(s.maxMs, 1.0);
}

} // namespace
