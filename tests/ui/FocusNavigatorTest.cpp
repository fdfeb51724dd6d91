// Every page without a pointer: the focus starts on each page's main action, arrows and Tab move it,
// Return and Space press, Escape backs out, and the focused button wears the highlight.
#include "tests/ui/UiFixture.h"

#include "core/BoolPrefs.h"
#include "engine/ui/Image.h"
#include "ui/FocusNavigator.h"
#include "ui/LevelSelector.h"
#include "ui/UiFactory.h"
#include "ui/widgets/SettingToggle.h"

namespace UiTesting {
namespace {

using Key = Engine::Key;

// Drives a fully built menu interface with injected key and gamepad events, and checks which
// button holds the focus and what pressing it does. The constructor builds the interface and keeps
// its navigator; each test then opens a page by key or by a direct panel call, lets time run so
// that the transition ends, and compares CurrentPage() and Focused() with the expected widget.
// Presses that ask for a match are observed through the strings collected in flow.calls, so no
// real match has to start.
class FocusNavigatorTest : public UiFixture {
protected:
    FocusNavigatorTest() {
        BuildSettled();
        Run(0.5); // the menu's play button has popped in
        focus = ui.focus;
    }
    // The key is down for one step and up for the next, so two calls in a row with the same key
    // arrive as two separate presses and not as one held key.
    void Press(Key key) {
        Engine::Input::InjectKeyDown(key);
        driver.Step();
        Engine::Input::InjectKeyUp(key);
        driver.Step();
    }
    // The search starts from the page's own game object and goes by object name, for buttons that
    // the page does not expose as a field.
    UITools::FlexibleUIButton* Named(const Engine::Component* page, const char* name) const {
        return UiFactory::FindButton(*page->gameObject(), name);
    }
    // Borrowed from the built interface in the constructor; the fixture does not delete it.
    FocusNavigator* focus = nullptr;
};

TEST_F(FocusNavigatorTest, TheMenuStartsOnPlayAndTheKeysReachTheLevelSelectorAndStartALevel) {
    EXPECT_EQ(focus->CurrentPage(), ui.menu);
    EXPECT_EQ(focus->Focused(), ui.menu->playButton);
    Press(Key::Down);
    EXPECT_EQ(focus->Focused(), Named(ui.menu, "LevelsButton"));
    Press(Key::Return);
    Run(0.5);
    ASSERT_TRUE(ui.levelSelector->isShowing);
    EXPECT_EQ(focus->Focused(), ui.levelSelector->levelList[0]->levelButton);
    Press(Key::Right);
    EXPECT_EQ(focus->Focused(), ui.levelSelector->levelList[1]->levelButton);
    // From slot 1, Down lands on slot 4, three further on, so the grid has rows of three. Slot 4
    // holds level 5, which is the number that the Space press must request.
    Press(Key::Down);
    EXPECT_EQ(focus->Focused(), ui.levelSelector->levelList[4]->levelButton);
    Press(Key::Space);
    EXPECT_EQ(flow.calls, std::vector<std::string>{"StartGameAtLevel 5"});
}

TEST_F(FocusNavigatorTest, EscapeBacksOutOfASubPageAndTheFocusReturnsToTheMenusMainAction) {
    ui.menu->PlayDevButton();
    Run(0.5);
    // Leaves the page's starting button first, so that Escape is tried from a button that has no
    // special role.
    Press(Key::Right);
    Press(Key::Escape);
    Run(0.5);
    EXPECT_FALSE(ui.levelSelector->isShowing);
    EXPECT_EQ(focus->Focused(), ui.menu->playButton);
}

TEST_F(FocusNavigatorTest, EverySettingIsReachedAndSwitchedFromTheKeyboard) {
    Press(Key::Up); // the gear, over the play button
    EXPECT_EQ(focus->Focused(), Named(ui.menu, "SettingsButton"));
    Press(Key::Return);
    Run(0.5);
    ASSERT_TRUE(ui.settings->isShowing);
    EXPECT_EQ(focus->Focused(), ui.settings->soundToggle->button);
    const char* keys[] = {"SOUND_ACTIVE", "MUSIC_ACTIVE", "VIBRATION_ACTIVE", "NOTIFICATION_ACTIVE"};
    // The array follows the order of the switches on the page: the sound switch has the focus
    // before the first pass, and the Down at the end of each pass must lead to the switch for the
    // next key.
    for (const char* key : keys) {
        EXPECT_TRUE(BoolPrefs::GetBool(key, true)) << key;
        Press(Key::Return);
        // The fallback is still true here, so this passes only if the press really stored a false
        // value under the key.
        EXPECT_FALSE(BoolPrefs::GetBool(key, true)) << key;
        Press(Key::Down);
    }
    // Tab goes round every button of the page and comes back.
    UITools::FlexibleUIButton* start = focus->Focused();
    // The walk compares only with the button where it began, so it does not matter where the last
    // Down of the loop left the focus.
    const std::size_t count = focus->Focusables().size();
    EXPECT_EQ(count, 7u); // four switches, two pages, close
    // With seven focusable buttons, seven presses end on the starting button when each press moves
    // one step and the last one wraps round.
    for (std::size_t i = 0; i < count; ++i) Press(Key::Tab);
    EXPECT_EQ(focus->Focused(), start);
    // Shift is injected on its own because Press would release it again; it has to stay down
    // during both steps of the Tab press.
    Engine::Input::InjectKeyDown(Key::Shift);
    Press(Key::Tab);
    Engine::Input::InjectKeyUp(Key::Shift);
    EXPECT_NE(focus->Focused(), start);
}

TEST_F(FocusNavigatorTest, ThePauseStartsOnResumeAndIsLeftByKeys) {
    profile->tutorialCompleted = true;
    director->SetGameState(Structs::GameState::Game);
    ui.director->StartGame();
    Run(0.5);
    EXPECT_EQ(focus->CurrentPage(), nullptr); // in a match the keys steer
    Press(Key::Escape);
    ASSERT_TRUE(ui.pause->IsOpen());
    EXPECT_EQ(focus->Focused(), Named(ui.pause, "Resume"));
    Press(Key::Down);
    EXPECT_EQ(focus->Focused(), Named(ui.pause, "Retry"));
    Press(Key::Down);
    EXPECT_EQ(focus->Focused(), Named(ui.pause, "Home"));
    // Two steps up undo the two steps down, from Home over Retry to Resume, so Return presses
    // Resume and the pause closes.
    Press(Key::Up);
    Press(Key::Up);
    Press(Key::Return);
    EXPECT_FALSE(ui.pause->IsOpen());
}

TEST_F(FocusNavigatorTest, TheResultAndGameOverPagesStartOnTheirMainAction) {
    ui.director->Cinematic(true);
    Run(1.5);
    EXPECT_EQ(focus->CurrentPage(), ui.cinematic);
    EXPECT_EQ(focus->Focused(), ui.cinematic->playButton);
    // The result page is hidden before the next one opens, so that the game-over page is the one
    // the navigator has to pick.
    ui.cinematic->Hide();
    ui.gameOver->Setup(2);
    Run(2.5);
    EXPECT_EQ(focus->CurrentPage(), ui.gameOver);
    // The next line dereferences the focused button, so a missing focus has to end the test here.
    ASSERT_NE(focus->Focused(), nullptr);
    // Any button beneath the game-over page is accepted; the test does not fix which one comes
    // first.
    EXPECT_TRUE(focus->Focused()->transform().IsChildOf(&ui.gameOver->transform()));
}

// The same pages with a game controller: the D-pad and stick move, A presses, B backs out.
TEST_F(FocusNavigatorTest, APadMovesPressesAndBacksOutLikeTheKeys) {
    Engine::GamepadState& pads = Engine::Input::System().Gamepads();
    // The pad is added under id 1 before it sends anything, and every later button or axis event
    // names the same id.
    pads.InjectAdded(1, "Pad", false);
    // The pad's counterpart of Press: one step with the button down, one with it up.
    const auto tap = [&](Engine::GamepadButton button) {
        pads.InjectButton(1, button, true);
        driver.Step();
        pads.InjectButton(1, button, false);
        driver.Step();
    };
    tap(Engine::GamepadButton::DpadDown);
    EXPECT_EQ(focus->Focused(), Named(ui.menu, "LevelsButton"));
    tap(Engine::GamepadButton::A);
    Run(0.5);
    ASSERT_TRUE(ui.levelSelector->isShowing);
    pads.InjectAxis(1, Engine::GamepadAxis::LeftX, 0.9f); // the stick pushed right, then let go
    driver.Step();
    // The stick returns to zero after a single step, so the push counts as one move, from slot 0
    // to slot 1.
    pads.InjectAxis(1, Engine::GamepadAxis::LeftX, 0.f);
    driver.Step();
    EXPECT_EQ(focus->Focused(), ui.levelSelector->levelList[1]->levelButton);
    tap(Engine::GamepadButton::B);
    Run(0.5);
    EXPECT_FALSE(ui.levelSelector->isShowing);
    EXPECT_EQ(focus->Focused(), ui.menu->playButton);

    ui.director->Cinematic(true);
    Run(1.5);
    // Stops the test if another button has the focus, since the A press below would then prove
    // nothing about this one.
    ASSERT_EQ(focus->Focused(), ui.cinematic->playButton);
    tap(Engine::GamepadButton::A);
    Run(1.0); // the screen fades before the next match
    // The whole list is compared, so opening the selector and backing out of it earlier must not
    // have requested a match either.
    EXPECT_EQ(flow.calls, std::vector<std::string>{"StartGame"}) << "the result page's Play again was pressed";
}

TEST_F(FocusNavigatorTest, TheFocusedButtonWearsARimJustBehindItThatFollowsTheFocus) {
    // Reads the highlight and the focused button afresh at each call, so the same check serves
    // after every focus change. A failed ASSERT leaves only this lambda, not the test around it.
    const auto check = [&] {
        Engine::Image* rim = focus->highlight;
        ASSERT_TRUE(rim->gameObject()->ActiveInHierarchy());
        const UITools::FlexibleUIButton* button = focus->Focused();
        EXPECT_EQ(rim->transform().Parent(), button->transform().Parent());
        // The rim must be the sibling directly before the button under the same parent; where
        // siblings are drawn in index order, that puts it behind this button but in front of
        // earlier siblings.
        EXPECT_EQ(rim->transform().GetSiblingIndex() + 1, button->transform().GetSiblingIndex());
        const Engine::Rect r = rim->GetComponent<Engine::RectTransform>()->GetWorldRect();
        const Engine::Rect b = button->GetComponent<Engine::RectTransform>()->GetWorldRect();
        // The rim has to stick out on all four sides, and with the centres at most one unit apart
        // it sticks out almost evenly.
        EXPECT_LT(r.x, b.x);
        EXPECT_GT(r.XMax(), b.XMax());
        EXPECT_LT(r.y, b.y);
        EXPECT_GT(r.YMax(), b.YMax());
        EXPECT_NEAR(r.Center().x, b.Center().x, 1.f);
        EXPECT_NEAR(r.Center().y, b.Center().y, 1.f);
    };
    check();
    Press(Key::Down);
    check();
    // Opens the page by a direct call, so the focus and the rim must follow a page change that no
    // key caused.
    ui.menu->OpenSettings();
    Run(0.5);
    check();
    // A match: no page, no rim.
    ui.settings->Hide();
    ui.director->StartGame();
    Run(0.5);
    // ActiveSelf looks at the rim's own switch, so a rim that is merely hidden along with an
    // inactive parent would not pass.
    EXPECT_FALSE(focus->highlight->gameObject()->ActiveSelf());
}

} // namespace
} // namespace UiTesting
