// The layout on every screen shape the game supports — 16:9 and 20:9 phones (one with a notch) and a
// tablet: in every screen state the buttons are at least 120 reference pixels tall, lie inside the
// safe area and do not overlap, and every text fits its box.
#include "tests/ui/UiFixture.h"

#include "engine/ui/Canvas.h"

namespace UiTesting {
namespace {

// Walks through the game's screens once for each shape in the list at the end and measures the
// buttons and texts on each. SetUp applies the shape and then builds the interface; the test opens
// one state after another, lets it settle and calls CheckScreen, which looks at whatever is on the
// canvas at that moment. A page therefore has to be closed before the next is opened. The notch
// values are pixels taken off the safe area at the top and the bottom.
struct ScreenShape {
    int width, height, notchTop, notchBottom;
};

class MenuLayoutTest : public UiFixture, public ::testing::WithParamInterface<ScreenShape> {
protected:
    void SetUp() override {
        const ScreenShape s = GetParam();
        // The safe area is measured from the bottom edge: 1080 x 2340 with notches of 110 and 60
        // gives y = 60 and a height of 2340 - 110 - 60 = 2170.
        Engine::Screen::Set(s.width, s.height,
                            {0.f, static_cast<float>(s.notchBottom), static_cast<float>(s.width),
                             static_cast<float>(s.height - s.notchTop - s.notchBottom)},
                            400.f);
        GameManager::instance->UpdateRatio();
        Run(0.3); // the application manager measures the screen again
        profile->tutorialCompleted = true;
        director->SetLevel(4);
        // Comes last, so that the interface is built for the new screen, ratio and level.
        BuildSettled();
    }

    // Climbs from the object hit to the root, so a hit on a button's label or icon counts as a hit
    // on the button. A null hit, where the ray met nothing, gives false.
    static bool Reaches(const Engine::GameObject* hit, const Engine::GameObject* button) {
        for (const Engine::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->Parent()) {
            if (t->gameObject() == button) return true;
        }
        return false;
    }
    // Checks everything on the screen now; `state` names it in failures.
    void CheckScreen(const std::string& state) {
        const ScreenShape s = GetParam();
        // World rectangles are in screen pixels; dividing by this factor turns them into reference
        // pixels. At a factor of 0.5, a button 60 pixels tall counts as 120.
        const float scale = ui.canvas->ScaleFactor();
        const Engine::Rect safe{0.f, static_cast<float>(s.notchBottom), static_cast<float>(s.width),
                                static_cast<float>(s.height - s.notchTop - s.notchBottom)};
        // Only buttons that passed the reach test are kept, so one covered by a dialog is not
        // reported as overlapping it.
        std::vector<std::pair<std::string, Engine::Rect>> buttons;
        int reachable = 0;
        for (auto* button : ui.canvas->gameObject()->GetComponentsInChildren<UITools::FlexibleUIButton>()) {
            const Engine::Rect r = button->GetComponent<Engine::RectTransform>()->GetWorldRect();
            const std::string name = state + "/" + button->gameObject()->Name();
            // Only what a finger can reach: buttons under a dialog's backdrop are out of play.
            if (!Reaches(Engine::UiSystem::Current().Raycast(r.Center()), button->gameObject())) continue;
            EXPECT_GE(r.height / scale, 119.5f) << name;
            EXPECT_GE(r.x, safe.x - 0.5f) << name;
            EXPECT_GE(r.y, safe.y - 0.5f) << name;
            EXPECT_LE(r.XMax(), safe.XMax() + 0.5f) << name;
            EXPECT_LE(r.YMax(), safe.YMax() + 0.5f) << name;
            buttons.push_back({name, r});
            ++reachable;
        }
        // Without this, a state in which no button can be reached would pass, because the checks
        // above would have been skipped.
        EXPECT_GT(reachable, 0) << state;
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            // Starts after i, so each pair is compared once and no button with itself.
            for (std::size_t k = i + 1; k < buttons.size(); ++k) {
                const Engine::Rect& a = buttons[i].second;
                const Engine::Rect& b = buttons[k].second;
                // The comparisons are strict, so two buttons that merely share an edge do not
                // overlap.
                const bool overlap = a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
                EXPECT_FALSE(overlap) << buttons[i].first << " overlaps " << buttons[k].first;
            }
        }
        for (auto* text : ui.canvas->gameObject()->GetComponentsInChildren<Engine::Text>()) {
            if (text->text.empty()) continue;
            const std::string name = state + "/" + text->gameObject()->Name() + " \"" + text->text + "\"";
            // The local rectangle is used here, unlike for the buttons, because it is compared
            // with the text layout's own bounds.
            const Engine::Rect box = text->GetRectTransform()->GetLocalRect();
            const Engine::TextGenerator& layout = text->Layout();
            EXPECT_FALSE(layout.Truncated()) << name;
            const Engine::Rect bounds = layout.TextBounds();
            EXPECT_GE(bounds.x, box.x - 0.5f) << name;
            EXPECT_LE(bounds.XMax(), box.XMax() + 0.5f) << name;
            // No word is broken between letters: each line but the first starts after a space.
            for (std::size_t l = 1; l < layout.Lines().size(); ++l) {
                // The glyph before this one is the last of the previous line; the check for 0
                // below keeps first - 1 from wrapping round, as the index is unsigned.
                const std::uint32_t first = layout.Lines()[l].firstGlyph;
                const std::string& t = text->text;
                EXPECT_TRUE(first == 0 || layout.Glyphs()[first - 1].codepoint == U' ' ||
                            t.find(' ') != std::string::npos)
                    << name;
                // A text without any space must stay on one line: "Level 12" may wrap, "Settings"
                // may not.
                EXPECT_NE(t.find(' '), std::string::npos) << name << " wrapped a single word";
            }
        }
    }
};

TEST_P(MenuLayoutTest, EveryScreenFitsItsButtonsAndTexts) {
    Run(1.0);
    CheckScreen("menu");
    ui.menu->PlayDevButton();
    Run(0.6);
    CheckScreen("levels");
    ui.levelSelector->Hide();
    ui.menu->OpenSettings();
    Run(0.6);
    CheckScreen("settings");
    ui.settings->Hide();

    director->SetGameState(Structs::GameState::CountDown);
    ui.director->CountDown();
    // Replaces the label after the count-down has begun, to measure one with a two-digit number
    // instead of that of level 4.
    ui.game->levelText->text = "Level 12";
    // Still within the count-down, so the HUD is measured, and then paused, before the match
    // begins.
    Run(1.3);
    CheckScreen("hud");
    ui.game->PauseGame();
    Run(0.5);
    CheckScreen("pause");
    ui.pause->Resume();

    ui.director->GameOver();
    ui.director->Cinematic(false);
    Run(1.0);
    CheckScreen("result");
    ui.cinematic->Hide();
    ui.gameOver->Setup(0);
    Run(2.5);
    CheckScreen("gameover");
    ui.gameOver->Hide();

    // Entry 0 is the tutorial, so the same page is measured a second time as the tutorial's
    // result.
    director->SetLevel(0);
    ui.gameOver->Setup(1);
    Run(2.5);
    CheckScreen("tutorial result");
    ui.gameOver->Hide();
    // SetUp marked the tutorial as completed; the flag and the state are turned back before
    // StartGame, so that the last screen is the tutorial's HUD.
    profile->tutorialCompleted = false;
    director->SetGameState(Structs::GameState::Tutorial);
    ui.director->StartGame();
    ui.tutorial->Show();
    ui.tutorial->tutorialBlock->gameObject()->SetActive(false); // as the steering lesson begins
    // The hint and the notification are shown together, so their sentences are measured along with
    // the HUD's own texts.
    ui.tutorial->ShowHandTap(ui.tutorial->TutorialPosition(1), "Press here to turn Right");
    ui.notifications->ShowNotification("Escape before the platform falls", 2.5f, 300.f);
    Run(0.6);
    CheckScreen("tutorial");
}

INSTANTIATE_TEST_SUITE_P(MenuScreens, MenuLayoutTest,
                         ::testing::Values(ScreenShape{540, 960, 0, 0}, ScreenShape{1080, 1920, 0, 0},
                                           ScreenShape{1080, 2340, 110, 60}, ScreenShape{1080, 2400, 0, 0},
                                           ScreenShape{1536, 2048, 0, 0}, ScreenShape{1668, 2388, 40, 40}),
                         [](const ::testing::TestParamInfo<ScreenShape>& info) {
                             // Names each run by its size, such as 1080x2340. Test names must be
                             // unique within the suite, so two shapes of the same size that differ
                             // only in their notches would clash.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace
} // namespace UiTesting
