#pragma once
// ---------------------------------------------------------------------------
// ResultButtons: what the result panels do alike — buttons that start
// hidden and unpressable and pop in (0.2 s, ease OutBack) to become
// pressable, and the screen fade their buttons run through the menu
// director (the action runs at once when there is no fade to run it under).
// ---------------------------------------------------------------------------
#include <functional>

namespace UITools {
class FlexibleUIButton;
}

namespace Scrumble::Game::UI {

class ResultButtons {
public:
    ResultButtons() = delete;
    // Scale zero, not interactable.
    static void Hide(UITools::FlexibleUIButton* button);
    // Pops the button in after `delay` seconds; it is interactable once the pop is over.
    static void Pop(UITools::FlexibleUIButton* button, float delay);
    // MenuDirector::instance->panelFade->DoFade(duration, action).
    static void Fade(float duration, std::function<void()> action);
};

} // namespace Scrumble::Game::UI
