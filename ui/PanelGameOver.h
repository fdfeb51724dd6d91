#pragma once
// ---------------------------------------------------------------------------
// PanelGameOver: a result screen with up to three stars, confetti on a
// win, and retry (losses only), next-level and home buttons; after the
// tutorial it shows "Tutorial Completed!" or "Try Again!" instead of stars.
//
// Setup(stars): more than 0 stars is a win. The stars pop in one by one at
// 0.5, 1.0 and 1.5 s; retry and next level pop at 1.9 s and home at 2.0 s,
// each pressable once its own pop is over. Retry and next level run under a
// 0.5 s fade; home goes straight back to the main menu. The match flow shows
// PanelCinematic at the end of a match; this panel is built for whoever
// calls its Setup.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <vector>

#include "ui/PanelTransitions.h"
#include "ui/UiForward.h"

namespace Scrumble::Game::UI {

class PanelGameOver : public Engine::Behaviour<PanelGameOver, PanelTransitions> {
public:
    Engine::Text* tutorialText = nullptr;
    Engine::Text* finalScore = nullptr; // a score label that no operation writes
    Engine::Image* winIcon = nullptr;
    Engine::Image* loseIcon = nullptr;
    UITools::FlexibleUIButton* homeButton = nullptr;
    UITools::FlexibleUIButton* retryButton = nullptr;
    UITools::FlexibleUIButton* nextLevelButton = nullptr;
    Engine::GameObject* starsContainer = nullptr;
    std::vector<Engine::Image*> starsList;
    Engine::ParticleSystem* confetiVFX = nullptr;

    void Setup(std::int32_t stars);
    void RetryLevel();
    void PlayAgain();
    void ReturnHome();

    void RemapReferences(const Engine::CloneMap& map) override;
};

} // namespace Scrumble::Game::UI
