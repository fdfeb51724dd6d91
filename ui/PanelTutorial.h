#pragma once
// ---------------------------------------------------------------------------
// PanelTutorial: the tutorial's overlay — the hand guide, a full-screen
// blocker that holds touches back while the tutorial's opening texts run,
// and the screen places of the left and right steering hints.
//
// Showing the panel raises the blocker; the tutorial lowers it when the
// steering lesson begins. Nothing else on the overlay takes touches, so the
// HUD below it steers the kart while the hand points.
// ---------------------------------------------------------------------------
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "ui/PanelTransitions.h"
#include "ui/UiForward.h"

namespace Scrumble::Game::UI {

class HandTutorial;

class PanelTutorial : public Engine::Behaviour<PanelTutorial, PanelTransitions> {
public:
    HandTutorial* handTutorial = nullptr;
    Engine::Image* tutorialBlock = nullptr;
    std::vector<Engine::RectTransform*> tutorialPos; // 0 the left-turn hint, 1 the right-turn hint

    void Show(float delay = 0.f) override;
    void ShowHandTap(const glm::vec3& tapPos, const std::string& text);
    void HideHandTap();
    // The world position of a steering hint's place (its screen point); the origin when missing.
    glm::vec3 TutorialPosition(std::size_t index) const;

    void RemapReferences(const Engine::CloneMap& map) override;

private:
    void ShowHandSlide(const glm::vec3& initPos, const glm::vec3& endPos, const std::string& text);
    void HideHandSlide();
    void FadeOutHand();
};

} // namespace Scrumble::Game::UI
