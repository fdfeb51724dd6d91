/*
 * Adds the hand guide and the touch blocker to the common panel behaviour. Each show call hands
 * its positions and text to HandTutorial, and each hide call stops the matching hand animation
 * before fading the hand's container; missing references turn these calls into no-ops.
 */
#include "ui/PanelTutorial.h"

#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/HandTutorial.h"
#include "ui/UiPlace.h"

namespace Scrumble::Game::UI {

void PanelTutorial::Show(float delay) {
    PanelTransitions::Show(delay);
    // Done on each Show, because the blocker may have been switched off since the last one.
    if (tutorialBlock) tutorialBlock->gameObject()->SetActive(true);
}

void PanelTutorial::ShowHandTap(const glm::vec3& tapPos, const std::string& text) {
    if (handTutorial) handTutorial->TapWithText(tapPos, text);
}

void PanelTutorial::FadeOutHand() {
    if (!handTutorial || !handTutorial->handContainer) return;
    // Fades whatever alpha the container has now to 0 in 0.3 seconds; its object stays active.
    Engine::Tweens::Fade(handTutorial->handContainer, 0.f, 0.3f);
}

void PanelTutorial::HideHandTap() {
    if (handTutorial) handTutorial->KillTweenClick();
    FadeOutHand();
}

void PanelTutorial::ShowHandSlide(const glm::vec3& initPos, const glm::vec3& endPos, const std::string& text) {
    if (handTutorial) handTutorial->ClickAndSlideWithText(initPos, endPos, text);
}

void PanelTutorial::HideHandSlide() {
    if (handTutorial) handTutorial->KillTweenClickAndSlide();
    FadeOutHand();
}

glm::vec3 PanelTutorial::TutorialPosition(std::size_t index) const {
    // An index past the end and an empty entry are treated alike: with two places, index 2 gives
    // the origin.
    if (index >= tutorialPos.size() || !tutorialPos[index]) return glm::vec3(0.f);
    return UiPlace::WorldPosition(*tutorialPos[index]);
}

void PanelTutorial::RemapReferences(const Engine::CloneMap& map) {
    PanelTransitions::RemapReferences(map);
    map.Remap(handTutorial, tutorialBlock);
    // Iterates by reference so that the remapped pointer lands in the vector and not in a copy.
    for (Engine::RectTransform*& rect : tutorialPos) map.Remap(rect);
}

} // namespace Scrumble::Game::UI
