#pragma once
// ---------------------------------------------------------------------------
// PanelGameOver: the result screen of a match over the result scenery — up
// to three stars, the aim of each star and whether it was met, the coins
// the match paid counting up, confetti on a win, and retry (losses only),
// next-level and home buttons; after the tutorial it shows "Tutorial
// Completed!" or "Try Again!" instead of stars.
//
// Setup(stars): more than 0 stars is a win. The stars pop in one by one at
// 0.5, 1.0 and 1.5 s; retry and next level pop at 1.9 s and home at 2.0 s,
// each pressable once its own pop is over. Retry and next level run under a
// 0.5 s fade; home goes straight back to the main menu. ShowResult sets up
// the panel for a recorded match (ProgressManager): the stars it earned, its
// aims, and its coins counting from 0 between 0.6 and 1.8 s, with a line for
// a new best or a level it opened. The menu director shows it at the end of
// every normal match.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <vector>

#include "core/ProgressManager.h"
#include "ui/PanelTransitions.h"
#include "ui/UiForward.h"

namespace Scrumble::Game::UI {

class PanelGameOver : public Engine::Behaviour<PanelGameOver, PanelTransitions> {
public:
    Engine::Text* tutorialText = nullptr;
    Engine::Text* finalScore = nullptr; // the coins the match paid, counted up
    Engine::Image* winIcon = nullptr;
    Engine::Image* loseIcon = nullptr;
    UITools::FlexibleUIButton* homeButton = nullptr;
    UITools::FlexibleUIButton* retryButton = nullptr;
    UITools::FlexibleUIButton* nextLevelButton = nullptr;
    Engine::GameObject* starsContainer = nullptr;
    std::vector<Engine::Image*> starsList;
    Engine::ParticleSystem* confetiVFX = nullptr;
    // The result in words, the aims of the stars, where the coins came from, and news of the match.
    Engine::Text* titleText = nullptr;
    Engine::GameObject* scoreContainer = nullptr; // the aims and the coins; hidden after the tutorial
    std::vector<Engine::Image*> aimIcons;          // lit star where the aim was met
    std::vector<Engine::Text*> aimTexts;
    Engine::Text* coinsDetail = nullptr;
    Engine::Text* newsText = nullptr;

    void Setup(std::int32_t stars);
    // The panel for a recorded match.
    void ShowResult(const ProgressManager::Result& result);
    void RetryLevel();
    void PlayAgain();
    void ReturnHome();

    // The coins the label shows now (counting up to the match's coins).
    std::int32_t ShownCoins() const;

    void RemapReferences(const Engine::CloneMap& map) override;

private:
    void ShowAims(const ProgressManager::Result& result);
    void CountCoins(std::int32_t coins);

    float _shownCoins = 0.f;
};

} // namespace Scrumble::Game::UI
