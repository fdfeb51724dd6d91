// Minimising the real window (under Xvfb) for 30 s in the middle of a run gives two
// analytics sessions with their own ids, and session times without the time away.
#include <cstdlib>

#include <SDL.h>
#include <gtest/gtest.h>

#include "analytics/TrackEventCacheDataQueue.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowedRunner.h"
#include "tests/analytics/AnalyticsTestSupport.h"

using namespace AnalyticsTesting;

namespace {

// This only queues the event; the window reacts when the next RunFrame runs, so every push in the
// test is followed by a frame. The zeroed event names no particular window.
void PushWindowEvent(Uint8 which) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = which;
    SDL_PushEvent(&event);
}

class AnalyticsWindowPauseTest : public AnalyticsTest {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp, so window and runner stay null. TearDown still runs, and
        // resetting null pointers does nothing.
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run";
        window = std::make_unique<Engine::Window>(Engine::WindowSettings{"analytics", 64, 64, false, false, false, true});
        runner = std::make_unique<Engine::WindowedRunner>(*world, *window);
    }
    // The runner was built on the window, so it has to go first.
    void TearDown() override {
        runner.reset();
        window.reset();
    }

    std::unique_ptr<Engine::Window> window;
    std::unique_ptr<Engine::WindowedRunner> runner;
};

TEST_F(AnalyticsWindowPauseTest, AMinimisedWindowEndsTheSessionAndRestoringItStartsANewOne) {
    AnalyticsModule* module = StartModule();
    fake.receiver->OnConversionDataSuccess(R"({"media_source":"ads"})");
    while (module->PendingEvents()->Count() > 0) runner->RunFrame(1.f / 60.f);
    // Drops the start-up events, so that the list checked at the end starts with the first
    // session's close.
    fake.amplitudeEvents.clear();
    const int64_t firstId = module->SessionId();

    // The half second leaves room for the 1/60 s frames around it: the session time stays between
    // 20 and 21 s and is reported as 20.
    runner->RunFrame(20.5f);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    runner->RunFrame(1.f / 60.f);
    EXPECT_FALSE(module->HasOpenSession());
    runner->RunFrame(30.f); // away
    // Frames do not move the fixed clock, so the time away is added by hand. It must happen before
    // the restore, because the new session's id comes from this clock in milliseconds, hence the
    // gap of at least 30000 below.
    AnalyticsClock::Advance(std::chrono::seconds(30));
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    runner->RunFrame(1.f / 60.f);
    ASSERT_TRUE(module->HasOpenSession());
    runner->RunFrame(9.5f);
    // Quitting closes the second session, which gives the third event.
    world->NotifyQuit();

    std::vector<std::string> types = fake.AmplitudeEventTypes();
    ASSERT_EQ(types, (std::vector<std::string>{"LAUNCH_SESSION_COMPLETED", "LAUNCH_SESSION_STARTED", "LAUNCH_SESSION_COMPLETED"}));
    const int64_t secondId = module->SessionId();
    EXPECT_GE(secondId - firstId, 30000);
    EXPECT_EQ(fake.amplitudeEvents[0].sessionId, firstId);
    EXPECT_EQ(fake.amplitudeEvents[2].sessionId, secondId);
    EXPECT_EQ(fake.amplitudeEvents[0].properties["session_time"], 20);
    EXPECT_EQ(fake.amplitudeEvents[2].properties["session_time"], 9);
}

} // namespace
