#include "ui/PanelGameOver.h"

#include "core/MatchState.h"
#include "engine/GameObject.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/IMatchFlow.h"
#include "ui/MenuDirector.h"
#include "ui/ResultButtons.h"
#include "ui/widgets/FlexibleUIButton.h"

namespace Scrumble::Game::UI {

void PanelGameOver::Setup(std::int32_t stars) {
    const bool win = stars > 0;
    Engine::SetObjectActive(winIcon, win);
    Engine::SetObjectActive(loseIcon, !win);
    Engine::SetObjectActive(retryButton, !win);

    const std::int32_t level = MatchState::current ? MatchState::current->CurrentLevel() : MatchState::kTutorialLevel;
    if (level != 0) {
        if (starsContainer) starsContainer->SetActive(true);
        Engine::SetObjectActive(tutorialText, false);
        for (std::size_t i = 0; i < starsList.size(); ++i) {
            Engine::Image* star = starsList[i];
            if (!star) continue;
            star->transform().SetLocalScale(glm::vec3(0.f));
            if (static_cast<std::int32_t>(i) < stars) {
                Engine::Tweens::Scale(&star->transform(), glm::vec3(1.f), 0.2f)
                    .SetDelay(static_cast<float>(i + 1) * 0.5f)
                    .SetEase(Engine::Ease::OutBack);
            }
        }
    } else {
        if (tutorialText) tutorialText->text = win ? "Tutorial Completed!" : "Try Again!";
        if (starsContainer) starsContainer->SetActive(false);
    }

    ResultButtons::Hide(retryButton);
    ResultButtons::Hide(nextLevelButton);
    ResultButtons::Hide(homeButton);
    ResultButtons::Pop(retryButton, 1.9f);
    ResultButtons::Pop(nextLevelButton, 1.9f);
    ResultButtons::Pop(homeButton, 2.0f);

    Show(0.f);
    if (win && confetiVFX) confetiVFX->Play();
}

void PanelGameOver::RetryLevel() {
    FadeThenHide(0.5f, [] { IMatchFlow::RequestRepeatLevel(); });
}

void PanelGameOver::PlayAgain() {
    FadeThenHide(0.5f, [] { IMatchFlow::RequestStartGame(); });
}

void PanelGameOver::ReturnHome() {
    if (MenuDirector::instance) MenuDirector::instance->ReturnHome();
    Hide();
}

void PanelGameOver::RemapReferences(const Engine::CloneMap& map) {
    PanelTransitions::RemapReferences(map);
    map.Remap(tutorialText, finalScore, winIcon, loseIcon, homeButton, retryButton, nextLevelButton,
              starsContainer);
    for (Engine::Image*& star : starsList) map.Remap(star);
    map.Remap(confetiVFX);
}

} // namespace Scrumble::Game::UI
