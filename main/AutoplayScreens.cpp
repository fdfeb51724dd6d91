#include "main/AutoplayScreens.h"

#include <array>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "ui/MenuDirector.h"
#include "ui/PanelFade.h"
#include "ui/widgets/FlexibleUIButton.h"

namespace Scrumble {

namespace {
// A panel still fading in shows its buttons faintly; a person waits for it to settle.
constexpr float kVisibleAlpha = 0.9f;
// Buttons pop in from scale zero; one standing at less than this share of its own size is not there
// yet. A share, not pixels: the press comes at the same moment on every screen size.
constexpr float kPoppedIn = 0.5f;
// A fade darker than this hides the screen.
constexpr float kCoveredAlpha = 0.05f;

// How far the object has grown on its canvas: 1 at its full size, 0 while popped to nothing.
float ScaleOnCanvas(const Engine::GameObject& object, const Engine::RectTransform& rect) {
    const Engine::Canvas* canvas = rect.GetCanvas();
    const float own = std::abs(object.transform().LossyScale().x);
    const float root = canvas ? std::abs(canvas->transform().LossyScale().x) : 1.f;
    return root > 0.f ? own / root : 0.f;
}

// Climbs the parent chain from the object itself, so an object counts as being under itself. A
// null object gives false.
bool IsUnder(const Engine::GameObject* object, const Engine::GameObject& ancestor) {
    for (const Engine::Transform* t = object ? &object->transform() : nullptr; t; t = t->Parent()) {
        if (t->gameObject() == &ancestor) return true;
    }
    return false;
}
} // namespace

// The hit may be a label or icon inside the button, so the search climbs from it to the button
// that owns it.
const UITools::FlexibleUIButton* AutoplayScreens::ButtonAt(glm::vec2 point) {
    const Engine::GameObject* hit = Engine::UiSystem::Current().Raycast(point);
    return hit ? hit->GetComponentInParent<UITools::FlexibleUIButton>() : nullptr;
}

// A missing director, fade panel or image counts as uncovered.
bool AutoplayScreens::ScreenCovered() {
    const auto* menu = Game::UI::MenuDirector::instance;
    if (!menu || !menu->panelFade || !menu->panelFade->backImage) return false;
    return menu->panelFade->backImage->color.a > kCoveredAlpha;
}

std::optional<glm::vec2> AutoplayScreens::PressPoint(const UITools::FlexibleUIButton* button) {
    if (!button || !button->interactable || !button->IsActiveAndEnabled()) return std::nullopt;
    const Engine::GameObject& object = *button->gameObject();
    if (!Engine::CanvasGroup::AllowsInteraction(object)) return std::nullopt;
    if (Engine::CanvasGroup::AlphaInHierarchy(object) < kVisibleAlpha) return std::nullopt;
    if (ScreenCovered()) return std::nullopt;
    const auto* rect = object.GetComponent<Engine::RectTransform>();
    if (!rect) return std::nullopt;
    if (ScaleOnCanvas(object, *rect) < kPoppedIn) return std::nullopt;
    const glm::vec2 centre = rect->GetWorldRect().Center();
    if (ButtonAt(centre) != button) return std::nullopt;
    return centre;
}

std::optional<glm::vec2> AutoplayScreens::SteerPoint(int direction, const Engine::GameObject& surface) {
    const float width = static_cast<float>(Engine::Screen::Width());
    const float height = static_cast<float>(Engine::Screen::Height());
    // Where a thumb rests: the middle of each half, a little below the screen's centre first.
    static constexpr std::array<glm::vec2, 6> kSpots{{{0.25f, 0.40f}, {0.25f, 0.55f}, {0.15f, 0.30f},
                                                      {0.35f, 0.65f}, {0.20f, 0.75f}, {0.30f, 0.20f}}};
    for (const glm::vec2& spot : kSpots) {
        // The spots are written for the left half and mirrored for the right: on a screen 1000
        // wide, 0.25 gives x = 250 for direction -1 and x = 750 for +1.
        const float x = direction < 0 ? spot.x : 1.f - spot.x;
        const glm::vec2 point{x * width, spot.y * height};
        const Engine::GameObject* hit = Engine::UiSystem::Current().Raycast(point);
        if (!hit || !IsUnder(hit, surface)) continue;
        // Buttons placed on the surface also pass the test above, so they need their own
        // rejection, or steering would press them.
        if (hit->GetComponentInParent<UITools::FlexibleUIButton>()) continue;
        return point;
    }
    return std::nullopt;
}

// Returns the first match in child order and does not test whether it can be pressed; PressPoint
// does that.
const UITools::FlexibleUIButton* AutoplayScreens::FindButton(const Engine::GameObject& root, const char* name) {
    for (const auto* button : root.GetComponentsInChildren<UITools::FlexibleUIButton>()) {
        if (button->gameObject()->Name() == name) return button;
    }
    return nullptr;
}

} // namespace Scrumble
