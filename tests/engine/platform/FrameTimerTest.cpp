// The window loop's frame lengths and the desktop's frame loop: the maths both targets share.
#include <chrono>

#include <gtest/gtest.h>

#include "engine/platform/FrameLoop.h"
#include "engine/platform/FrameTimer.h"

namespace Engine {
namespace {

using namespace std::chrono_literals;
using TimePoint = FrameTimer::Clock::time_point;

TEST(FrameTimerTest, LengthsAreTheGapsClampedToTheStallLimit)
{
    struct Case {
        const char* what;
        std::chrono::microseconds gap;
        float length;
    };
    const Case cases[] = {
        {"a display frame", 16667us, 0.016667f},
        {"no time at all", 0us, 0.f},
        {"a stall of a second", 1000000us, 0.25f},
        {"exactly the limit", 250000us, 0.25f},
        {"a clock stepping back", -5000us, 0.f},
    };
    for (const Case& c : cases) {
        FrameTimer timer(0.25f, 1.f / 60.f);
        const TimePoint start{std::chrono::seconds(100)};
        EXPECT_FLOAT_EQ(timer.Next(start), 1.f / 60.f) << "the first frame of " << c.what;
        EXPECT_NEAR(timer.Next(start + c.gap), c.length, 1e-6f) << c.what;
    }
}

TEST(FrameTimerTest, RestartMeasuresFromTheRestart)
{
    FrameTimer timer(0.25f, 1.f / 60.f);
    const TimePoint start{std::chrono::seconds(5)};
    timer.Next(start);
    timer.Restart(start + 2s); // a hidden window's long wait is not a frame
    EXPECT_NEAR(timer.Next(start + 2s + 10ms), 0.01f, 1e-6f);
}

TEST(FrameLoopRunTest, CallsTheFrameUntilItStopsThenFinishesOnce)
{
    int frames = 0;
    int finished = 0;
    FrameLoop::Run([&] { return ++frames < 5; }, [&] { ++finished; });
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(FrameLoop::HostPaced()); // the desktop frame paces itself
}

} // namespace
} // namespace Engine
