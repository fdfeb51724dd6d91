// Notch fitting: the bands move by the unsafe margins, from the anchors taken at creation.
#include "tests/ui/UiFixture.h"

#include "core/GameManager.h"
#include "ui/widgets/ContainerFixRatio.h"

namespace UiTesting {
namespace {

using Anchor = ContainerFixRatio::AnchorType;

// Checks how a band's vertical anchors shift to keep clear of the notch. Band() enables its object
// last, and the fit runs on that enable, reading the margins from the GameManager, so Manager()
// has to come first. Each fit starts from the anchors the band was created with, and the flags
// choose which edges move.
class ContainerFixRatioTest : public TestSupport::GameTest {
protected:
    // A band with the given anchors' heights, its fitting set up before its first enable.
    ContainerFixRatio* Band(float bottom, float top, bool changeTop, bool changeBottom, Anchor type) {
        Engine::GameObject* go = Engine::GameObject::Create("Band");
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
    // On a height of 2400 with margins of 80 and 60, the top band 0.9 to 1 spans 2160 to 2400 and
    // moves down to 2080 and 2320. The bottom band 0 to 0.1 spans 0 to 240 and moves up to 60 and
    // 300. An edge whose flag is off keeps its anchor.
    const Case cases[] = {
        {0.5f, 1.f, true, false, Anchor::Top, 0.5f, 2320.f / 2400.f},
        {0.9f, 1.f, true, true, Anchor::Top, (2160.f - 80.f) / 2400.f, 2320.f / 2400.f},
        {0.f, 0.1f, true, true, Anchor::Bottom, 60.f / 2400.f, 300.f / 2400.f},
        {0.f, 0.1f, false, true, Anchor::Bottom, 60.f / 2400.f, 0.1f},
        {0.f, 1.f, false, false, Anchor::Top, 0.f, 1.f},
    };
    for (const Case& c : cases) {
        ContainerFixRatio* fit = Band(c.bottom, c.top, c.changeTop, c.changeBottom, c.type);
        // Band() has already enabled the fit once. If the shifts added up, four enables would
        // bring a top edge down to 2400 - 4 * 80 = 2080 instead of 2320.
        for (int enable = 0; enable < 3; ++enable) {
            fit->gameObject()->SetActive(false);
            fit->gameObject()->SetActive(true);
            EXPECT_NEAR(rect->anchorMin.y, c.expectBottom, 1e-5f) << c.bottom << ".." << c.top;
            EXPECT_NEAR(rect->anchorMax.y, c.expectTop, 1e-5f) << c.bottom << ".." << c.top;
        }
        EXPECT_FLOAT_EQ(rect->anchorMin.x, 0.2f);
        EXPECT_FLOAT_EQ(rect->anchorMax.x, 0.8f);
    }
    // The top edge is reported from the original anchor, 1 * 2400, not from the fitted 2320.
    EXPECT_NEAR(Band(0.5f, 1.f, true, false, Anchor::Top)->TopAbsolute(), 2400.f, 1e-3f);
}

TEST_F(ContainerFixRatioTest, WithoutAnApplicationManagerTheFailureIsLoggedAndTheAnchorsStay) {
    // No GameManager is created here, so the enable inside Band() finds no margins to apply.
    Band(0.3f, 0.9f, true, true, Anchor::Top);
    EXPECT_FLOAT_EQ(rect->anchorMin.y, 0.3f);
    EXPECT_FLOAT_EQ(rect->anchorMax.y, 0.9f);
    EXPECT_TRUE(Logged(Engine::LogLevel::Error, "FIX RATIO: "));
}

} // namespace
} // namespace UiTesting
