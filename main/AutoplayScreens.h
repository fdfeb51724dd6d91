#pragma once
// ---------------------------------------------------------------------------
// AutoplayScreens: what the autoplayer can see of the interface and where
// it would put a finger.
//
// A button counts as pressable only when a person could press it: its
// object is active, it is interactable, its panel has faded in, it has
// popped in to at least half its size, no fade covers the screen, and the
// topmost thing under its centre is the button itself. The press point is
// that centre. Nothing here counts in pixels, so the autoplayer presses at
// the same moments on every screen size.
// Steering points are spots on the left or right half of the game screen
// that land on the screen's touch surface, never on one of its buttons.
// ---------------------------------------------------------------------------
#include <optional>

#include <glm/glm.hpp>

namespace Engine {
class GameObject;
}

namespace UITools {
class FlexibleUIButton;
}

namespace Scrumble {

class AutoplayScreens {
public:
    // Where to press the button, if a person could press it now.
    static std::optional<glm::vec2> PressPoint(const UITools::FlexibleUIButton* button);
    // The button that a press at `point` would go to, if any.
    static const UITools::FlexibleUIButton* ButtonAt(glm::vec2 point);
    // True while the full-screen fade hides the screen.
    static bool ScreenCovered();
    // A point on the half of the screen for `direction` (-1 left, +1 right) that a press on
    // `surface` would reach; none when that half is all buttons.
    static std::optional<glm::vec2> SteerPoint(int direction, const Engine::GameObject& surface);
    // The pressable button called `name` under `root` (the panels keep no field for some).
    static const UITools::FlexibleUIButton* FindButton(const Engine::GameObject& root, const char* name);
};

} // namespace Scrumble
