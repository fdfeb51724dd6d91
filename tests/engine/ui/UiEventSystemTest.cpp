// Pointer routing: the topmost target, what hides a target from the pointer, bubbling, the press,
// release and click rules, drags, and fingers routed independently. Driven through Input, frame by frame.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/platform/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEventSystem.h"

using namespace Engine;

namespace {

using Lines = std::vector<std::string>;

// Hears every pointer event and writes "name.Event" lines to a shared log.
class Recorder : public Behaviour<Recorder>,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    Recorder() = default;
    Recorder(std::string name, Lines* log) : name(std::move(name)), log(log) {}
    std::string name;
    Lines* log = nullptr;
    PointerEventData last;
    void Note(const char* what, const PointerEventData& e) {
        last = e;
        if (log) log->push_back(name + "." + what);
    }
    void OnPointerDown(const PointerEventData& e) override { Note("Down", e); }
    void OnPointerUp(const PointerEventData& e) override { Note("Up", e); }
    void OnPointerClick(const PointerEventData& e) override { Note("Click", e); }
    void OnBeginDrag(const PointerEventData& e) override { Note("BeginDrag", e); }
    void OnDrag(const PointerEventData& e) override { Note("Drag", e); }
    void OnEndDrag(const PointerEventData& e) override { Note("EndDrag", e); }
};

// Only clicks, to check that each kind of event bubbles to its own nearest handler.
class ClickOnly : public Behaviour<ClickOnly>, public IPointerClickHandler {
public:
    int clicks = 0;
    void OnPointerClick(const PointerEventData&) override { ++clicks; }
};

class UiEventSystemTest : public UiTest::Scene {
protected:
    // A target at a corner of the screen canvas, with a recorder.
    Recorder* Target(const std::string& name, GameObject* parent, glm::vec2 corner, glm::vec2 size) {
        Image* image = MakeImage(name, parent, corner, size);
        return image->gameObject()->AddComponent<Recorder>(name, &log);
    }
    void Down(glm::vec2 p, int id = 0) {
        Input::InjectPointerDown(id, p);
        driver.Step();
    }
    void Move(glm::vec2 p, int id = 0) {
        Input::InjectPointerMove(id, p);
        driver.Step();
    }
    void Up(glm::vec2 p, int id = 0) {
        Input::InjectPointerUp(id, p);
        driver.Step();
    }
    void Tap(glm::vec2 p, int id = 0) {
        Down(p, id);
        Up(p, id);
    }
    Lines Take() {
        Lines out;
        out.swap(log);
        return out;
    }
    Lines log;
};

TEST_F(UiEventSystemTest, PressGoesToTheTopmostTargetUnderThePointer) {
    GameObject* canvas = MakeCanvas();
    Recorder* back = Target("back", canvas, {0.f, 0.f}, {500.f, 500.f});
    Target("front", canvas, {100.f, 100.f}, {200.f, 200.f}); // a later sibling, drawn over back
    Target("child", back->gameObject(), {0.f, 0.f}, {50.f, 50.f});

    Tap({150.f, 150.f});
    EXPECT_EQ(Take(), (Lines{"front.Down", "front.Up", "front.Click"}));
    Tap({400.f, 400.f});
    EXPECT_EQ(Take(), (Lines{"back.Down", "back.Up", "back.Click"}));
    Tap({10.f, 10.f}); // children are drawn over their parent
    EXPECT_EQ(Take(), (Lines{"child.Down", "child.Up", "child.Click"}));
    Tap({800.f, 800.f});
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(UiEventSystemTest, HigherSortOrderWinsThenTheCanvasEnabledLater) {
    GameObject* top = MakeCanvas("top", 5);
    GameObject* bottom = MakeCanvas("bottom", 0);
    Target("top", top, {0.f, 0.f}, {100.f, 100.f});
    Target("bottom", bottom, {0.f, 0.f}, {100.f, 100.f});
    Tap({50.f, 50.f});
    EXPECT_EQ(Take()[0], "top.Down");

    top->GetComponent<Canvas>()->sortOrder = 0;
    Tap({50.f, 50.f});
    EXPECT_EQ(Take()[0], "bottom.Down"); // equal orders: bottom was enabled after top
    top->SetActive(false);
    top->SetActive(true);
    Tap({50.f, 50.f});
    EXPECT_EQ(Take()[0], "top.Down");
}

TEST_F(UiEventSystemTest, HiddenTargetsLetThePointerThroughToWhatLiesBelow) {
    GameObject* canvas = MakeCanvas();
    Target("below", canvas, {0.f, 0.f}, {100.f, 100.f});
    Recorder* above = Target("above", canvas, {0.f, 0.f}, {100.f, 100.f});
    GameObject* aboveObject = above->gameObject();
    Image* aboveImage = aboveObject->GetComponent<Image>();
    auto* group = aboveObject->AddComponent<CanvasGroup>();

    struct Case {
        const char* what;
        void (*hide)(GameObject&, Image&, CanvasGroup&);
        void (*show)(GameObject&, Image&, CanvasGroup&);
    };
    const Case cases[] = {
        {"group does not block raycasts", [](GameObject&, Image&, CanvasGroup& g) { g.blocksRaycasts = false; },
         [](GameObject&, Image&, CanvasGroup& g) { g.blocksRaycasts = true; }},
        {"image is not a raycast target", [](GameObject&, Image& i, CanvasGroup&) { i.raycastTarget = false; },
         [](GameObject&, Image& i, CanvasGroup&) { i.raycastTarget = true; }},
        {"image disabled", [](GameObject&, Image& i, CanvasGroup&) { i.SetEnabled(false); },
         [](GameObject&, Image& i, CanvasGroup&) { i.SetEnabled(true); }},
        {"object inactive", [](GameObject& o, Image&, CanvasGroup&) { o.SetActive(false); },
         [](GameObject& o, Image&, CanvasGroup&) { o.SetActive(true); }},
        {"squashed to scale zero", [](GameObject& o, Image&, CanvasGroup&) { o.transform().SetLocalScale(glm::vec3(0.f)); },
         [](GameObject& o, Image&, CanvasGroup&) { o.transform().SetLocalScale(glm::vec3(1.f)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.hide(*aboveObject, *aboveImage, *group);
        Tap({50.f, 50.f});
        EXPECT_EQ(Take(), (Lines{"below.Down", "below.Up", "below.Click"}));
        c.show(*aboveObject, *aboveImage, *group);
        Tap({50.f, 50.f});
        EXPECT_EQ(Take(), (Lines{"above.Down", "above.Up", "above.Click"}));
    }
    // A transparent group still takes touches (alpha hides, it does not let through), and a
    // non-interactable one too: it stops them, its widgets decide not to react.
    group->alpha = 0.f;
    group->interactable = false;
    Tap({50.f, 50.f});
    EXPECT_EQ(Take(), (Lines{"above.Down", "above.Up", "above.Click"}));
}

TEST_F(UiEventSystemTest, EventsBubbleToTheNearestHandlerOfTheirKind) {
    GameObject* canvas = MakeCanvas();
    Recorder* panel = Target("panel", canvas, {0.f, 0.f}, {500.f, 500.f});
    RectTransform* button = MakeRect("button", panel->gameObject(), {{0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f}, {100.f, 100.f}});
    auto* clicks = button->gameObject()->AddComponent<ClickOnly>();
    MakeImage("icon", button->gameObject(), {0.f, 0.f}, {100.f, 100.f}); // the hit, with no handler

    Tap({50.f, 50.f});
    // Down and Up find no handler on the icon or the button and reach the panel; the click
    // stops at the button and never reaches the panel.
    EXPECT_EQ(Take(), (Lines{"panel.Down", "panel.Up"}));
    EXPECT_EQ(clicks->clicks, 1);
    // A disabled handler is passed over.
    clicks->SetEnabled(false);
    Tap({50.f, 50.f});
    EXPECT_EQ(Take(), (Lines{"panel.Down", "panel.Up", "panel.Click"}));
}

TEST_F(UiEventSystemTest, ClickNeedsThePressAndTheReleaseOnTheSameTarget) {
    GameObject* canvas = MakeCanvas();
    Target("a", canvas, {0.f, 0.f}, {100.f, 100.f});
    Target("b", canvas, {200.f, 0.f}, {100.f, 100.f});

    // Slid off and released over another target: the press's target gets the release, no one clicks.
    Down({50.f, 50.f});
    Move({250.f, 50.f});
    Up({250.f, 50.f});
    EXPECT_EQ(Take(), (Lines{"a.Down", "a.BeginDrag", "a.Drag", "a.Up", "a.EndDrag"}));

    // Released over nothing: the same.
    Down({50.f, 50.f});
    Up({600.f, 600.f});
    EXPECT_EQ(Take(), (Lines{"a.Down", "a.Up"}));

    // Left and came back before the release: still a click.
    Down({50.f, 50.f});
    Move({150.f, 50.f});
    Move({60.f, 50.f});
    Up({60.f, 50.f});
    EXPECT_EQ(Take(), (Lines{"a.Down", "a.BeginDrag", "a.Drag", "a.Drag", "a.Up", "a.Click", "a.EndDrag"}));

    // A press that starts outside every target clicks nothing, even released on one.
    Down({600.f, 600.f});
    Up({50.f, 50.f});
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(UiEventSystemTest, DragsCarryPositionsDeltasAndThePressPosition) {
    GameObject* canvas = MakeCanvas();
    Recorder* pad = Target("pad", canvas, {0.f, 0.f}, {1000.f, 1000.f});
    Down({100.f, 100.f});
    Move({130.f, 90.f});
    EXPECT_EQ(pad->last.position, glm::vec2(130.f, 90.f));
    EXPECT_EQ(pad->last.pressPosition, glm::vec2(100.f, 100.f));
    EXPECT_EQ(pad->last.delta, glm::vec2(30.f, -10.f));
    Move({1500.f, 90.f}); // off the target: the drag keeps coming
    EXPECT_EQ(pad->last.position, glm::vec2(1500.f, 90.f));
    Up({1500.f, 90.f});
    EXPECT_EQ(Take(), (Lines{"pad.Down", "pad.BeginDrag", "pad.Drag", "pad.Drag", "pad.Up", "pad.EndDrag"}));
    EXPECT_EQ(pad->last.pressPosition, glm::vec2(100.f, 100.f));
}

TEST_F(UiEventSystemTest, EachFingerIsRoutedOnItsOwn) {
    GameObject* canvas = MakeCanvas();
    Target("left", canvas, {0.f, 0.f}, {100.f, 100.f});
    Target("right", canvas, {200.f, 0.f}, {100.f, 100.f});
    Down({50.f, 50.f}, 0);
    Down({250.f, 50.f}, 1);
    Move({260.f, 50.f}, 1);
    Up({260.f, 50.f}, 1);
    Up({50.f, 50.f}, 0);
    EXPECT_EQ(Take(), (Lines{"left.Down", "right.Down", "right.BeginDrag", "right.Drag", "right.Up", "right.Click",
                             "right.EndDrag", "left.Up", "left.Click"}));
    // Crossed fingers: each release belongs to its own press.
    Down({50.f, 50.f}, 0);
    Down({250.f, 50.f}, 1);
    Up({250.f, 50.f}, 0);
    Up({50.f, 50.f}, 1);
    EXPECT_EQ(Take(), (Lines{"left.Down", "right.Down", "left.Up", "right.Up"}));
}

TEST_F(UiEventSystemTest, InterfaceMarksTheEventsItTookAsUsed) {
    GameObject* canvas = MakeCanvas();
    Target("button", canvas, {0.f, 0.f}, {100.f, 100.f});
    driver.Step(); // the interface listens from its first canvas on; gameplay listens after it
    std::vector<bool> used;
    Input::AddPointerListener([&](PointerEvent& e) { used.push_back(e.used); });
    Tap({50.f, 50.f});
    Tap({500.f, 500.f});
    EXPECT_EQ(used, (std::vector<bool>{true, true, false, false}));
}

TEST_F(UiEventSystemTest, TargetDestroyedWhilePressedHearsNothingMore) {
    GameObject* canvas = MakeCanvas();
    Recorder* target = Target("gone", canvas, {0.f, 0.f}, {100.f, 100.f});
    Down({50.f, 50.f});
    GameObject::Destroy(target->gameObject());
    driver.Step();
    Move({60.f, 50.f});
    Up({60.f, 50.f});
    EXPECT_EQ(Take(), (Lines{"gone.Down"}));
    EXPECT_EQ(UiEventSystem::Of(world).PressedObject(0), nullptr);
}

TEST_F(UiEventSystemTest, InjectForTestsRoutesAtOnce) {
    GameObject* canvas = MakeCanvas();
    Target("button", canvas, {0.f, 0.f}, {100.f, 100.f});
    UiEventSystem& events = UiEventSystem::Of(world);
    PointerEventData data;
    data.position = data.pressPosition = {50.f, 50.f};
    events.InjectForTests(PointerEventType::Down, data);
    EXPECT_EQ(events.PressedObject(0)->Name(), "button");
    events.InjectForTests(PointerEventType::Up, data);
    EXPECT_EQ(Take(), (Lines{"button.Down", "button.Up", "button.Click"}));
}

} // namespace
