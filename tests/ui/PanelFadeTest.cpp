// The screen fade: cover, run the action once at full cover, uncover; on real time.
#include "tests/ui/UiFixture.h"

#include "engine/Time.h"
#include "ui/PanelFade.h"

namespace UiTesting {
namespace {

// Drives the fade frame by frame and samples the image's alpha along the way. The fixture puts a
// fully transparent black image and the fade component on one object and links them by hand, so
// Alpha() reads the colour that DoFade changes. A sixtieth of a second passes per frame, so 30
// frames are half of a one-second cover.
class PanelFadeTest : public TestSupport::GameTest {
protected:
    PanelFadeTest() {
        Engine::GameObject* go = Engine::GameObject::Create("Fade");
        image = go->AddComponent<Engine::Image>();
        image->color = {0.f, 0.f, 0.f, 0.f};
        fade = go->AddComponent<PanelFade>();
        fade->backImage = image;
    }
    float Alpha() const { return image->color.a; }
    Engine::Image* image = nullptr;
    PanelFade* fade = nullptr;
};

TEST_F(PanelFadeTest, TheActionRunsOnceAtFullCoverAndTheScreenIsClearAgainAfterTwiceTheDuration) {
    std::vector<std::pair<std::uint64_t, float>> runs; // frame and alpha at each run
    fade->DoFade(1.f, [&] { runs.push_back({Engine::Time::FrameCount(), Alpha()}); });
    driver.RunFrames(30);
    // Out-quad at half the time is 1 - 0.5 * 0.5 = 0.75.
    EXPECT_NEAR(Alpha(), 0.75f, 0.02f); // the library's default ease, out-quad
    EXPECT_TRUE(runs.empty());
    driver.RunFrames(30); // 1.0 s
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].first, 60u);
    EXPECT_FLOAT_EQ(runs[0].second, 1.f);
    driver.RunFrames(30);
    // Half of the uncovering is over, so 0.75 of the cover has gone and 0.25 is left.
    EXPECT_NEAR(Alpha(), 0.25f, 0.05f);
    driver.RunFrames(31); // 2.0 s and the frame after it
    EXPECT_FLOAT_EQ(Alpha(), 0.f);
    driver.RunFrames(120);
    EXPECT_EQ(runs.size(), 1u);
}

TEST_F(PanelFadeTest, WithoutAnActionItJustCoversAndUncoversAndTwoFadesRunBothActions) {
    fade->DoFade(0.5f);
    driver.RunFrames(30);
    EXPECT_FLOAT_EQ(Alpha(), 1.f);
    driver.RunFrames(31);
    EXPECT_FLOAT_EQ(Alpha(), 0.f);

    int first = 0, second = 0;
    fade->DoFade(0.5f, [&] { ++first; });
    driver.RunFrames(6);
    // Six frames are 0.1 s, so this fade begins while the first is still covering; neither action
    // may be lost or run twice.
    fade->DoFade(0.5f, [&] { ++second; });
    driver.RunFrames(120);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_FLOAT_EQ(Alpha(), 0.f);
}

TEST_F(PanelFadeTest, AFadeStartedWhileTheGameIsPausedStillCoversAndRunsItsAction) {
    // With the scale at zero only real time moves on, so a fade on game time would never reach its
    // action.
    Engine::Time::SetTimeScale(0.f);
    int runs = 0;
    fade->DoFade(0.5f, [&] {
        ++runs;
        Engine::Time::SetTimeScale(1.f);
    });
    driver.RunFrames(30);
    EXPECT_EQ(runs, 1);
    EXPECT_FLOAT_EQ(Alpha(), 1.f);
}

} // namespace
} // namespace UiTesting
