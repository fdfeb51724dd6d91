// Notch fitting: the bands move by the unsafe margins, from the anchors taken at creation.
#include "tests/ui/UiFixture.h"

#include "core/GameManager.h"
#include "ui/widgets/ContainerFixRatio.h"

namespace UiTesting {
namespace {

using Anchor = ContainerFixRatio::AnchorType;

// Builds bands, RectTransforms with a ContainerFixRatio beside them, and checks the vertical
// anchors left after a fit. Band() creates one and activates it, which runs the first fit; the
// tests then enable it again, resize the screen or leave the GameManager out. The margins come
// from a GameManager, so it has to exist before a band is activated. The fixture's rect points at
// the latest band only.
class ContainerFixRatioTest : public TestSupport::GameTest {
protected:
    // A band with the given anchors' heights, its fitting set up before its first enable.
    ContainerFixRatio* Band(float bottom, float top, bool changeTop, bool changeBottom, Anchor type) {
        Engine::GameObject* go = Engine::GameObject::Create("Band");
        // Inactive while it is put together: the fit runs on enable, so the anchors and flags must
        // all be in place before the object is switched on.
        go->SetActive(false);
        rect = go->AddComponent<Engine::RectTransform>();
        rect->anchorMin = {0.2f, bottom};
        rect->anchorMax = {0.8f, top};
        auto* fit = go->AddComponent<ContainerFixRatio>();
        fit->changeTop = changeTop;
        fit->changeBottom = changeBottom;
        fit->anchorType = type;
        go->SetActive(true);
        return fit;
    }
    Scrumble::Game::GameManager* Manager(int notchTop, int notchBottom) {
        auto* m = Engine::GameObject::Create("GameManager")->AddComponent<Scrumble::Game::GameManager>();
        // Set by hand, so this test's margins don't depend on a safe area.
        m->notchTop = notchTop;
        m->notchBottom = notchBottom;
        return m;
    }
    Engine::RectTransform* rect = nullptr;
};

TEST_F(ContainerFixRatioTest, EachEdgeMovesByTheMarginOfItsAnchorTypeAndRepeatedEnablesDoNotAddUp) {
    Engine::Screen::Set(1080, 2400);
    Manager(80, 60);
    struct Case {
        float bottom, top;
        bool changeTop, changeBottom;
        Anchor type;
        float expectBottom, expectTop;
    };
    // Margins are pixels over the screen height. In the second row the bottom edge stands at 0.9 *
    // 2400 = 2160 and drops by the top margin of 80 to 2080, because the anchor type picks the
    // margin for both edges. An edge whose flag is off keeps its anchor.
    const Case cases[] = {
        {0.5f, 1.f, true, false, Anchor::Top, 0.5f, 2320.f / 2400.f},
        {0.9f, 1.f, true, true, Anchor::Top, (2160.f - 80.f) / 2400.f, 2320.f / 2400.f},
        {0.f, 0.1f, true, true, Anchor::Bottom, 60.f / 2400.f, 300.f / 2400.f},
        {0.f, 0.1f, false, true, Anchor::Bottom, 60.f / 2400.f, 0.1f},
        {0.f, 1.f, false, false, Anchor::Top, 0.f, 1.f},
    };
    for (const Case& c : cases) {
        ContainerFixRatio* fit = Band(c.bottom, c.top, c.changeTop, c.changeBottom, c.type);
        // Fitting from the current anchors instead of the original ones would move a full-height
        // top edge from 2320 to 2240 on the next enable.
        for (int enable = 0; enable < 3; ++enable) {
            fit->gameObject()->SetActive(false);
            fit->gameObject()->SetActive(true);
            EXPECT_NEAR(rect->anchorMin.y, c.expectBottom, 1e-5f) << c.bottom << ".." << c.top;
            EXPECT_NEAR(rect->anchorMax.y, c.expectTop, 1e-5f) << c.bottom << ".." << c.top;
        }
        EXPECT_FLOAT_EQ(rect->anchorMin.x, 0.2f);
        EXPECT_FLOAT_EQ(rect->anchorMax.x, 0.8f);
    }
    EXPECT_FLOAT_EQ(Band(0.5f, 1.f, true, false, Anchor::Top)->BaseTop(), 1.f);
}

TEST_F(ContainerFixRatioTest, EveryResizeFitsTheBandsAgainFromTheirAnchorsAsBuilt) {
    // The manager measures the margins from the screen's safe area.
    const auto screen = [](int width, int height, int top, int bottom) {
        // The safe area's y counts from the bottom: 1080x2400 with margins 80 and 60 gives y 60
        // and height 2260.
        Engine::Screen::Set(width, height,
                            {0.f, static_cast<float>(bottom), static_cast<float>(width),
                             static_cast<float>(height - top - bottom)},
                            160.f);
    };
    screen(1080, 2400, 80, 60);
    Engine::GameObject::Create("GameManager")->AddComponent<Scrumble::Game::GameManager>();
    ContainerFixRatio* top = Band(0.5f, 1.f, true, false, Anchor::Top);
    // Kept aside because the next Band() call overwrites rect.
    Engine::RectTransform* topRect = rect;
    Band(0.f, 0.1f, false, true, Anchor::Bottom);
    Engine::RectTransform* bottomRect = rect;
    EXPECT_NEAR(topRect->anchorMax.y, 2320.f / 2400.f, 1e-5f);

    struct Size {
        int width, height, top, bottom;
    };
    // The size without margins must bring the edges back to exactly 1 and 0, so nothing of the
    // previous fit may linger.
    for (const Size s : {Size{540, 1200, 80, 60}, Size{1200, 800, 0, 0}, Size{1080, 2400, 120, 30}}) {
        screen(s.width, s.height, s.top, s.bottom);
        driver.RunFrames(2);
        const auto h = static_cast<float>(s.height);
        EXPECT_NEAR(topRect->anchorMax.y, 1.f - static_cast<float>(s.top) / h, 1e-5f) << s.width << "x" << s.height;
        EXPECT_NEAR(topRect->anchorMin.y, 0.5f, 1e-5f);
        EXPECT_NEAR(bottomRect->anchorMin.y, static_cast<float>(s.bottom) / h, 1e-5f) << s.width << "x" << s.height;
        EXPECT_NEAR(bottomRect->anchorMax.y, 0.1f, 1e-5f);
    }
    // BaseTop() still gives the anchor as built, not the fitted one.
    EXPECT_FLOAT_EQ(top->BaseTop(), 1.f);
}

TEST_F(ContainerFixRatioTest, WithoutAnApplicationManagerTheFailureIsLoggedAndTheAnchorsStay) {
    // No GameManager is created here, so the fit on activation has no margins to read.
    Band(0.3f, 0.9f, true, true, Anchor::Top);
    EXPECT_FLOAT_EQ(rect->anchorMin.y, 0.3f);
    EXPECT_FLOAT_EQ(rect->anchorMax.y, 0.9f);
    EXPECT_TRUE(Logged(Engine::LogLevel::Error, "FIX RATIO: "));
}

} // namespace
} // namespace UiTesting
