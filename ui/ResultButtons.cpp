/*
 * Prepares result buttons and reveals them: Hide sets the starting state that Pop animates away
 * from, so it belongs first. Both ignore a null button.
 */
#include "ui/ResultButtons.h"

#include "engine/Object.h"
#include "engine/tween/Tweens.h"
#include "ui/widgets/FlexibleUIButton.h"

namespace Scrumble::Game::UI {

void ResultButtons::Hide(UITools::FlexibleUIButton* button) {
    if (!button) return;
    button->transform().SetLocalScale(glm::vec3(0.f));
    button->interactable = false;
}

void ResultButtons::Pop(UITools::FlexibleUIButton* button, float delay) {
    if (!button) return;
    // With a delay of 0.4 the button accepts presses after 0.6 seconds.
    Engine::Tweens::Scale(&button->transform(), glm::vec3(1.f), 0.2f)
        .SetDelay(delay)
        .SetEase(Engine::Ease::OutBack)
        .OnComplete([button] { button->interactable = true; });
}

} // namespace Scrumble::Game::UI
