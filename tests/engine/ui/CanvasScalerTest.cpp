// The reference-resolution scaler: width, height and the logarithmic blend between them.
#include <gtest/gtest.h>

#include "UiTestScene.h"

using namespace Engine;

namespace {

struct ScreenCase {
    const char* what;
    glm::vec2 screen;
    float match[3]; // expected factor at match 0, 0.5 and 1 for a 1080 x 1920 reference
};

const ScreenCase kScreens[] = {
    {"16:9 phone at the reference", {1080.f, 1920.f}, {1.f, 1.f, 1.f}},
    {"20:9 phone", {1080.f, 2400.f}, {1.f, 1.118034f, 1.25f}},
    {"3:4 tablet", {1536.f, 2048.f}, {1.422222f, 1.231681f, 1.066667f}},
    {"small 16:9 phone", {720.f, 1280.f}, {0.666667f, 0.666667f, 0.666667f}},
    // Twice as wide and half as tall: the blend's midpoint is exactly 1, which a linear one is not.
    {"landscape window", {2160.f, 960.f}, {2.f, 1.f, 0.5f}},
};

TEST(CanvasScalerTest, FactorBlendsWidthAndHeightRatiosLogarithmically) {
    const float matches[3] = {0.f, 0.5f, 1.f};
    for (const ScreenCase& c : kScreens) {
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(std::string(c.what) + ", match " + std::to_string(matches[i]));
            EXPECT_NEAR(CanvasScaler::Compute(c.screen, {1080.f, 1920.f}, matches[i]), c.match[i], 1e-5f);
        }
    }
    // Out-of-range matches clamp; a degenerate screen or reference gives 1 rather than infinity.
    EXPECT_NEAR(CanvasScaler::Compute({2160.f, 960.f}, {1080.f, 1920.f}, 2.f), 0.5f, 1e-6f);
    EXPECT_EQ(CanvasScaler::Compute({0.f, 960.f}, {1080.f, 1920.f}, 0.5f), 1.f);
}

class CanvasScalerScene : public UiTest::Scene {};

TEST_F(CanvasScalerScene, CanvasReadsTheScreenAndTheModeAtEveryQuery) {
    GameObject* go = MakeCanvas();
    auto* scaler = go->AddComponent<CanvasScaler>();
    Canvas* canvas = go->GetComponent<Canvas>();
    scaler->matchWidthOrHeight = 1.f;
    Screen::Set(1080, 2400);
    EXPECT_NEAR(canvas->ScaleFactor(), 1.25f, 1e-5f);
    Screen::Set(540, 960);
    EXPECT_NEAR(canvas->ScaleFactor(), 0.5f, 1e-5f);
    scaler->uiScaleMode = ScaleMode::ConstantPixelSize;
    scaler->scaleFactor = 2.f;
    EXPECT_EQ(canvas->ScaleFactor(), 2.f);
    // A disabled scaler scales nothing; world canvases are never scaled.
    scaler->SetEnabled(false);
    EXPECT_EQ(canvas->ScaleFactor(), 1.f);
    scaler->SetEnabled(true);
    canvas->renderMode = RenderMode::WorldSpace;
    EXPECT_EQ(canvas->ScaleFactor(), 1.f);
}

} // namespace
