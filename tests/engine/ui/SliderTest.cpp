// Sliders: the value from a press and a drag, the handle's grab offset, whole numbers, directions,
// and when the pointer is ignored. Driven through Input, frame by frame.
#include <vector>

#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/platform/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"

using namespace Engine;
using UiTest::Placement;

namespace {

// Each test builds a fresh slider in SetUp, wires its fill and handle rects by hand, then plays a
// gesture through Down, Move and Up. These helpers queue one pointer event and step the driver, so
// a check that follows sees a frame that has run. Results are read from the slider's value, state
// and rects, and from the list its change callback fills, which shows both missing and surplus
// notifications.
const Placement kStretch{{0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {0.f, 0.f}, {0.f, 0.f}};

class SliderTest : public UiTest::Scene {
protected:
    // A 400 x 40 slider with its bottom-left corner at (100, 100): background, fill, handle.
    void SetUp() override {
        UiTest::Scene::SetUp();
        GameObject* canvas = MakeCanvas();
        Image* background = MakeImage("slider", canvas, {100.f, 100.f}, {400.f, 40.f});
        root = background->gameObject();
        slider = root->AddComponent<Slider>();
        RectTransform* fillArea = MakeRect("fill area", root, kStretch);
        slider->fillRect = MakeRect("fill", fillArea->gameObject(), kStretch);
        // The fill lies over the background, so it is kept from being a hit target of its own.
        slider->fillRect->gameObject()->AddComponent<Image>()->raycastTarget = false;
        RectTransform* slideArea = MakeRect("handle area", root, kStretch);
        // Both anchors share one x, so the handle stays 40 wide and centred on the point the value
        // gives: at 0.25 that is x = 200, spanning 180 to 220.
        slider->handleRect = MakeRect("handle", slideArea->gameObject(), {{0.f, 0.f}, {0.f, 1.f}, {0.5f, 0.5f}, {0.f, 0.f}, {40.f, 0.f}});
        slider->handleRect->gameObject()->AddComponent<Image>();
        slider->onValueChanged = [this](float v) { changes.push_back(v); };
        // The callback is already attached here, so the silent setter is what leaves the list
        // empty for the test.
        slider->SetValueWithoutNotify(0.f);
    }
    // y = 120 is mid-height of the horizontal slider, so only x matters.
    void Down(float x, int id = 0) {
        Input::InjectPointerDown(id, {x, 120.f});
        driver.Step();
    }
    void Move(float x, int id = 0) {
        Input::InjectPointerMove(id, {x, 120.f});
        driver.Step();
    }
    void Up(float x, int id = 0) {
        Input::InjectPointerUp(id, {x, 120.f});
        driver.Step();
    }

    GameObject* root = nullptr;
    Slider* slider = nullptr;
    std::vector<float> changes;
};

TEST_F(SliderTest, PressJumpsToThePointerAndDragFollowsIt) {
    // The handle spans 80 to 120 at value 0, so this press misses it and the value jumps: (200 -
    // 100) / 400 = 0.25.
    Down(200.f);
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
    EXPECT_EQ(slider->CurrentState(), Slider::State::Dragging);
    EXPECT_EQ(slider->fillRect->anchorMax, glm::vec2(0.25f, 1.f));
    EXPECT_EQ(slider->handleRect->anchorMin.x, 0.25f);
    UiTest::ExpectRectNear(slider->fillRect->GetWorldRect(), {100.f, 100.f, 100.f, 40.f});
    UiTest::ExpectRectNear(slider->handleRect->GetWorldRect(), {180.f, 100.f, 40.f, 40.f});

    Move(400.f);
    EXPECT_FLOAT_EQ(slider->Value(), 0.75f);
    Move(900.f); // past the end: clamped
    EXPECT_FLOAT_EQ(slider->Value(), 1.f);
    Move(950.f); // no change, no notification
    Up(950.f);
    EXPECT_EQ(slider->CurrentState(), Slider::State::Idle);
    Move(200.f); // moves after the release change nothing
    EXPECT_EQ(changes, (std::vector<float>{0.25f, 0.75f, 1.f}));
}

TEST_F(SliderTest, GrabbingTheHandleKeepsItsOffsetFromTheFinger) {
    slider->SetValueWithoutNotify(0.5f); // handle spans 280..320
    Down(310.f);
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
    // The press was 10 right of the handle's centre at 300, so the centre goes to 400: (400 - 100)
    // / 400 = 0.75. The press itself notifies nothing.
    Move(410.f);
    EXPECT_NEAR(slider->Value(), 0.75f, 1e-5f);
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(SliderTest, WholeNumbersRoundAndNotifyOnlyOnRealChanges) {
    slider->minValue = 0.f;
    slider->maxValue = 10.f;
    slider->wholeNumbers = true;
    // 0.33 of a 0 to 10 range is 3.3, which rounds to 3.
    Down(100.f + 400.f * 0.33f);
    EXPECT_EQ(slider->Value(), 3.f);
    Move(100.f + 400.f * 0.34f); // still 3
    Move(100.f + 400.f * 0.86f);
    EXPECT_EQ(slider->Value(), 9.f);
    EXPECT_EQ(changes, (std::vector<float>{3.f, 9.f}));
    // Clamped to 10 and notified, the third change; the silent set below rounds 2.4 to 2 without
    // adding a fourth.
    slider->SetValue(42.f);
    EXPECT_EQ(slider->Value(), 10.f);
    slider->SetValueWithoutNotify(2.4f);
    EXPECT_EQ(slider->Value(), 2.f);
    EXPECT_EQ(changes.size(), 3u);
}

TEST_F(SliderTest, IgnoresThePointerWhenNotInteractableAndOtherFingersWhileDragging) {
    slider->interactable = false;
    Down(200.f);
    // Releasing ends this press, so the next Down starts a new one.
    Up(200.f);
    EXPECT_EQ(slider->Value(), 0.f);
    slider->interactable = true;
    auto* group = root->AddComponent<CanvasGroup>();
    group->interactable = false;
    Down(200.f);
    Up(200.f);
    EXPECT_EQ(slider->Value(), 0.f);
    group->interactable = true;

    Down(200.f, 0);
    Down(450.f, 1); // a second finger on the same slider
    Move(480.f, 1);
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
    // Only the finger that began the drag can end it.
    Up(480.f, 1);
    EXPECT_EQ(slider->CurrentState(), Slider::State::Dragging);
    Move(300.f, 0);
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
}

TEST_F(SliderTest, DirectionDecidesWhereTheValueGrowsFrom) {
    slider->direction = SliderDirection::RightToLeft;
    // The press is a quarter of the way from the left, so three quarters from the right, and the
    // fill covers 0.25 to 1.
    Down(200.f);
    EXPECT_FLOAT_EQ(slider->Value(), 0.75f);
    EXPECT_EQ(slider->fillRect->anchorMin, glm::vec2(0.25f, 0.f));
    EXPECT_EQ(slider->fillRect->anchorMax, glm::vec2(1.f, 1.f));
    Up(200.f);

    // Vertical: a 40 x 400 slider read along y.
    slider->direction = SliderDirection::BottomToTop;
    root->GetComponent<RectTransform>()->sizeDelta = {40.f, 400.f};
    slider->UpdateVisuals();
    // The track now runs from y = 100 to 500: (400 - 100) / 400 = 0.75.
    Input::InjectPointerDown(0, {120.f, 400.f});
    driver.Step();
    EXPECT_FLOAT_EQ(slider->Value(), 0.75f);
    EXPECT_EQ(slider->fillRect->anchorMax, glm::vec2(1.f, 0.75f));
}

} // namespace
