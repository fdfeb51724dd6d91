#pragma once
// ---------------------------------------------------------------------------
// ResultButtons: what the result panels do alike — buttons that start
// hidden and unpressable and pop in (0.2 s, ease OutBack) to become
// pressable.
// ---------------------------------------------------------------------------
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
};

} // namespace Scrumble::Game::UI
