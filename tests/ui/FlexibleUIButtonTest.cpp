// The skinnable button, frame by frame: press and release animations, clicks, the interactable
// rules, and the styling step.
#include "tests/ui/UiFixture.h"

#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "ui/widgets/FlexibleUIButton.h"
#include "ui/widgets/FlexibleUIText.h"

namespace UiTesting {
namespace {

using UITools::FlexibleUIButton;

// A full-screen target under the button that counts the presses reaching it.
class Surface : public Engine::Behaviour<Surface>, public Engine::IPointerDownHandler {
public:
    // A count that stays at zero proves that the button kept the touch and let nothing through to
    // the target beneath it.
    void OnPointerDown(const Engine::PointerEventData&) override { ++presses; }
    int presses = 0;
};

// Steps a single button by hand. The surface is created before the button under the same canvas,
// so the button lies in front and gets the touch first. Clicks are counted by a listener and
// presses that pass through by the surface, so a test can tell a click, a swallowed touch and a
// leaked one apart.
class FlexibleUIButtonTest : public TestSupport::GameTest {
protected:
    FlexibleUIButtonTest() {
        Engine::GameObject* canvas = Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        Engine::GameObject* back = Engine::GameObject::Create("Surface", &canvas->transform());
        back->AddComponent<Engine::RectTransform>()->StretchToParent();
        back->AddComponent<Engine::Image>()->color = glm::vec4(0.f);
        surface = back->AddComponent<Surface>();
        Engine::GameObject* go = Engine::GameObject::Create("Button", &canvas->transform());
        auto* rect = go->AddComponent<Engine::RectTransform>();
        rect->sizeDelta = {400.f, 200.f};
        button = go->AddComponent<FlexibleUIButton>();
        button->image = go->AddComponent<Engine::Image>();
        // The listener captures the fixture itself, so it must not be called once the fixture is
        // gone.
        button->OnClickEvent().AddListener([this] { ++clicks; });
    }
    // Reads x alone; the first test checks separately that z does not shrink with it.
    float Scale() const { return button->transform().LocalScale().x; }
    // The injected event is handled by the step that follows, so the state can be checked as soon
    // as this returns. That step also counts as the first frame of the animation, which the frame
    // counts in the tests allow for.
    void Press(glm::vec2 at = kCentre) {
        Engine::Input::InjectPointerDown(0, at);
        driver.Step();
    }
    // Uses the same pointer number as Press, so the two form one touch. The position may differ
    // from the press, which is how a slide off the button is made.
    void Release(glm::vec2 at = kCentre) {
        Engine::Input::InjectPointerUp(0, at);
        driver.Step();
    }
    static constexpr glm::vec2 kCentre{540.f, 960.f};

    FlexibleUIButton* button = nullptr;
    Surface* surface = nullptr;
    int clicks = 0;
};

TEST_F(FlexibleUIButtonTest, APressShrinksToNinetyPercentInATenthAndAReleaseClicksAndGrowsBack) {
    Press();
    EXPECT_EQ(button->CurrentState(), FlexibleUIButton::State::Pressed);
    driver.RunFrames(5); // 0.1 s with the press frame
    EXPECT_NEAR(Scale(), 0.9f, 1e-4f);
    EXPECT_NEAR(button->transform().LocalScale().z, 1.f, 1e-4f);
    Release();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->CurrentState(), FlexibleUIButton::State::Idle);
    // The step inside Release was the first frame of growing, so five more make six frames, or 0.1
    // s, the same length as the shrink.
    driver.RunFrames(5);
    EXPECT_NEAR(Scale(), 1.f, 1e-4f);
    EXPECT_EQ(surface->presses, 0);
}

TEST_F(FlexibleUIButtonTest, AQuickReleaseGrowsBackFromWhereTheShrinkStood) {
    Press();
    // Three of the six shrinking frames have run by now, counting the one in Press. The two
    // assertions below make sure that the release really comes in mid-shrink; at either end of the
    // animation the test would prove nothing.
    driver.RunFrames(2);
    const float stood = Scale();
    ASSERT_GT(stood, 0.9f);
    ASSERT_LT(stood, 1.f);
    Release();
    EXPECT_GE(Scale(), stood); // no jump down to 0.9 first
    driver.RunFrames(6);
    EXPECT_NEAR(Scale(), 1.f, 1e-4f);
}

TEST_F(FlexibleUIButtonTest, ANonInteractableButtonNeitherAnimatesNorClicksButStillTakesTheTouch) {
    button->interactable = false;
    Press();
    // Well past the six frames a shrink takes, so a late or slow animation would show as well.
    driver.RunFrames(10);
    EXPECT_FLOAT_EQ(Scale(), 1.f);
    Release();
    EXPECT_EQ(clicks, 0);
    // A disabled button still stops the touch, so a tap on it does not act on whatever lies
    // behind.
    EXPECT_EQ(surface->presses, 0);
}

TEST_F(FlexibleUIButtonTest, WithoutThePressAnimationItStillClicksAndOnlyAReleaseOnTheButtonClicks) {
    // Clicking must not depend on the animation: the click arrives with the scale never leaving 1.
    button->hasPressTween = false;
    Press();
    Release();
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(Scale(), 1.f);
    Press();
    Release({50.f, 50.f}); // slid off the button
    // Still the one click from before: the second press began on the button but ended outside it.
    EXPECT_EQ(clicks, 1);
}

TEST_F(FlexibleUIButtonTest, NoButtonIsLeftShrunk) {
    // Made non-interactable while held: the release still restores it, without a click.
    Press();
    driver.RunFrames(6);
    button->interactable = false;
    // Whether the button is interactable decides about the click at this moment, but not about
    // growing back. A button disabled under the finger would otherwise stay at 0.9.
    Release();
    driver.RunFrames(6);
    EXPECT_NEAR(Scale(), 1.f, 1e-4f);
    EXPECT_EQ(clicks, 0);
    // Switched off while held: restored at once.
    button->interactable = true;
    Press();
    driver.RunFrames(6);
    // No release is injected and no frame runs between this call and the checks, so switching off
    // must itself reset both scale and state rather than leave it to the animation.
    button->gameObject()->SetActive(false);
    EXPECT_FLOAT_EQ(Scale(), 1.f);
    EXPECT_EQ(button->CurrentState(), FlexibleUIButton::State::Idle);
}

TEST_F(FlexibleUIButtonTest, ThePressAnimationAnswersWhileTheGameIsPaused) {
    // With the time scale at zero, scaled time stands still, so the shrink can only reach 0.9 if
    // it runs on unscaled time.
    Engine::Time::SetTimeScale(0.f);
    Press();
    driver.RunFrames(6);
    EXPECT_NEAR(Scale(), 0.9f, 1e-4f);
    // The time scale is global and would carry over to later tests. The check above is an EXPECT,
    // which goes on after a failure, so this line is reached either way.
    Engine::Time::SetTimeScale(1.f);
}

TEST_F(FlexibleUIButtonTest, TheSkinGivesTheStylesSpriteDrawModeAndTintAndShowsOrHidesTheLabel) {
    auto skin = std::make_shared<FlexibleUIData>();
    FlexibleUIData::FlexibleButtonData rectangle;
    rectangle.type = FlexibleUIData::BUTTON_TYPES::Rectangle;
    rectangle.hasText = false;
    // The two modes of this style differ in sprite and draw mode, so picking the wrong entry would
    // show in the checks below.
    rectangle.buttonProperties.push_back({UITools::ButtonMode::Default, "Button_Circle", Engine::ImageType::Simple, {}});
    rectangle.buttonProperties.push_back(
        {UITools::ButtonMode::Cancel, "Button_Rounded", Engine::ImageType::Sliced, glm::vec4(1.f, 0.f, 0.f, 1.f)});
    skin->flexibleUIButtons.push_back(rectangle);
    Engine::GameObject* label = Engine::GameObject::Create("Label", &button->transform());
    button->buttonText = label->AddComponent<UITools::FlexibleUIText>();

    button->buttonTypes = FlexibleUIData::BUTTON_TYPES::Rectangle;
    button->buttonMode = UITools::ButtonMode::Cancel;
    // Switched off beforehand, so that finding it on afterwards is the work of ApplySkin. The
    // later cases do the same.
    button->image->SetEnabled(false);
    button->ApplySkin(skin);
    EXPECT_TRUE(button->image->Enabled());
    EXPECT_EQ(button->image->sprite, Engine::UiSystem::Current().FindSprite("Button_Rounded"));
    EXPECT_EQ(button->image->type, Engine::ImageType::Sliced);
    EXPECT_EQ(button->image->color, glm::vec4(1.f, 0.f, 0.f, 1.f));
    EXPECT_FALSE(label->ActiveSelf());

    // A type the skin has no style for: only the image is switched on.
    button->buttonTypes = FlexibleUIData::BUTTON_TYPES::Round;
    button->image->SetEnabled(false);
    button->image->sprite = nullptr;
    // The first skin hid the label because its style has hasText false. Showing it again by hand
    // lets the check below prove that a missing style leaves the label alone.
    label->SetActive(true);
    button->ApplySkin(skin);
    EXPECT_TRUE(button->image->Enabled());
    EXPECT_EQ(button->image->sprite, nullptr);
    EXPECT_TRUE(label->ActiveSelf());

    // None: an unstyled button is left alone entirely.
    button->buttonTypes = FlexibleUIData::BUTTON_TYPES::None;
    button->image->SetEnabled(false);
    button->ApplySkin(skin);
    EXPECT_FALSE(button->image->Enabled());
}

} // namespace
} // namespace UiTesting
