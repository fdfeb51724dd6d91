// The frame pacer's waits on a made-up clock: frames come one interval apart whatever the sleep's
// lateness, a late frame restarts the count instead of hurrying the next ones, and no interval never waits.
#include <chrono>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/FramePacer.h"

using namespace Engine;
using namespace std::chrono;
using Clock = FramePacer::Clock;

namespace {

// A clock that moves only when the pacer sleeps or spins, and by the work each frame is said to take.
struct FakeTime {
    Clock::time_point now{};
    Clock::duration oversleep{0};
    int sleeps = 0;
    FramePacer Pacer() {
        return FramePacer({[this] { return now; },
                           [this](Clock::duration d) {
                               ++sleeps;
                               now += d + oversleep;
                           },
                           [this] { now += microseconds(10); }});
    }
};

double Ms(Clock::duration d) { return duration<double, std::milli>(d).count(); }

TEST(FramePacerTest, FramesComeOneIntervalApartForEveryRateAndSleepLateness) {
    struct Case {
        double hz;
        Clock::duration work;      // what a frame takes before it waits
        Clock::duration oversleep; // how late the sleep wakes
    };
    const std::vector<Case> cases = {
        {60.0, milliseconds(2), microseconds(0)},   {60.0, milliseconds(5), microseconds(900)},
        {144.0, milliseconds(1), microseconds(300)}, {30.0, milliseconds(20), microseconds(500)},
        {60.0, microseconds(16600), microseconds(0)}, // nearly a whole interval of work: no sleep at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hz);
        FakeTime time;
        time.oversleep = c.oversleep;
        FramePacer pacer = time.Pacer();
        pacer.SetInterval(1.0 / c.hz);
        pacer.Wait(); // starts the count
        const Clock::time_point start = time.now;
        for (int frame = 1; frame <= 50; ++frame) {
            time.now += c.work;
            pacer.Wait();
            // Frame k starts k intervals after the first, never early and never late by more than a spin's turn.
            const double due = 1000.0 * frame / c.hz;
            EXPECT_GE(Ms(time.now - start), due - 1e-3);
            EXPECT_LT(Ms(time.now - start), due + 0.02);
        }
    }
}

TEST(FramePacerTest, ALateFrameStartsAFreshCountAndNoIntervalNeverWaits) {
    FakeTime time;
    FramePacer pacer = time.Pacer();
    pacer.SetInterval(0.010);
    pacer.Wait();
    time.now += milliseconds(35); // a stall of three and a half frames
    const Clock::time_point stalled = time.now;
    pacer.Wait();
    EXPECT_EQ(time.now, stalled); // late already: no wait
    time.now += milliseconds(1);
    pacer.Wait();
    EXPECT_GE(Ms(time.now - stalled), 10.0 - 1e-6); // a whole interval after the late frame, not a burst

    pacer.SetInterval(0.0);
    const int sleeps = time.sleeps;
    const Clock::time_point before = time.now;
    for (int i = 0; i < 5; ++i) pacer.Wait();
    EXPECT_EQ(time.now, before);
    EXPECT_EQ(time.sleeps, sleeps);
}

} // namespace
