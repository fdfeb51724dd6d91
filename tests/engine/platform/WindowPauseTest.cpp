// The window's ways of leaving the game (focus elsewhere, minimised, hidden, sent to the background)
// reach the world's components as one pause, and coming back as one resume, through a real window
// under Xvfb. Skipped where there is no display.
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowedRunner.h"

using namespace Engine;

namespace {

struct Listener : Behaviour<Listener> {
    std::vector<std::string>* calls = nullptr;
    void OnApplicationPause(bool paused) override { calls->push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { calls->push_back(focused ? "focus" : "blur"); }
};

void PushWindowEvent(Uint8 which) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = which;
    SDL_PushEvent(&event);
}

void PushAppEvent(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    SDL_PushEvent(&event);
}

class WindowPauseTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run";
        window = std::make_unique<Window>(WindowSettings{"pause", 64, 64, false, false, false, true});
        world = std::make_unique<World>();
        runner = std::make_unique<WindowedRunner>(*world, *window);
        GameObject::Create("listener")->AddComponent<Listener>()->calls = &calls;
        runner->RunFrame(1.f / 60.f);
        calls.clear();
    }
    void TearDown() override {
        runner.reset();
        world.reset();
        window.reset();
    }
    void Frame() { runner->RunFrame(1.f / 60.f); }

    std::unique_ptr<Window> window;
    std::unique_ptr<World> world;
    std::unique_ptr<WindowedRunner> runner;
    std::vector<std::string> calls;
};

TEST_F(WindowPauseTest, EachWayOfLeavingPausesOnceAndComingBackResumes) {
    struct Case {
        const char* name;
        std::function<void()> leave, back;
    };
    const std::vector<Case> cases = {
        {"minimise", [] { PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED); }, [] { PushWindowEvent(SDL_WINDOWEVENT_RESTORED); }},
        {"hide", [] { PushWindowEvent(SDL_WINDOWEVENT_HIDDEN); }, [] { PushWindowEvent(SDL_WINDOWEVENT_SHOWN); }},
        {"background",
         [] {
             PushAppEvent(SDL_APP_WILLENTERBACKGROUND);
             PushAppEvent(SDL_APP_DIDENTERBACKGROUND);
         },
         [] {
             PushAppEvent(SDL_APP_WILLENTERFOREGROUND);
             PushAppEvent(SDL_APP_DIDENTERFOREGROUND);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        c.leave();
        Frame();
        EXPECT_FALSE(window->IsVisible());
        c.leave(); // told twice, still one pause
        Frame();
        c.back();
        Frame();
        EXPECT_TRUE(window->IsVisible());
        EXPECT_EQ(calls, (std::vector<std::string>{"pause", "resume"}));
    }
}

TEST_F(WindowPauseTest, FocusLossPausesAndTheResumeWaitsUntilTheWindowIsBothSeenAndFocused) {
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    Frame();
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED); // already paused: no second pause
    Frame();
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED); // still minimised: no resume yet
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"blur", "pause", "focus"}));
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"blur", "pause", "focus", "resume"}));
}

TEST_F(WindowPauseTest, AMinimisedWindowRunsTheWorldButDrawsNothingUntilItIsRestored) {
    const std::int64_t drawn = runner->FramesDrawn();
    const std::uint64_t frames = world->GetClock().FrameCount();
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    runner->Run(3); // each frame waits for an event, a fraction of a second at most
    EXPECT_EQ(runner->FramesDrawn(), drawn);
    EXPECT_EQ(world->GetClock().FrameCount(), frames + 3);
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    const auto ran = runner->Run(2);
    EXPECT_EQ(ran, 2);
    EXPECT_TRUE(window->IsVisible());
    EXPECT_EQ(runner->FramesDrawn(), drawn + 2); // the restore is seen before the first of them draws
}

TEST_F(WindowPauseTest, AMinimisedWindowRunsOnlyAFewFramesASecond) {
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    Frame();
    ASSERT_FALSE(window->IsVisible());
    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    const std::int64_t ran = runner->Run(-1, [&] { return elapsed() >= 1.0; });
    const double rate = static_cast<double>(ran) / elapsed();
    RecordProperty("framesPerSecondMinimised", std::to_string(rate));
    // Each frame waits up to a quarter second for an event: about four a second with none coming.
    EXPECT_LE(rate, 1000.0 / WindowedRunner::kHiddenWait + 2.0);
    EXPECT_GE(ran, 1);
}

TEST_F(WindowPauseTest, APictureRunDrawsEvenWhenTheWindowIsHidden) {
    runner->UseFixedFrames();
    PushWindowEvent(SDL_WINDOWEVENT_HIDDEN);
    const std::int64_t drawn = runner->FramesDrawn();
    runner->Run(3);
    EXPECT_EQ(runner->FramesDrawn(), drawn + 3);
}

} // namespace
