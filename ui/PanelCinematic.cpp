/*
 * Dresses the result screen for a win or a loss, and leaves it through two buttons that hand their
 * work to MenuDirector to be run under a fade.
 */
#include "ui/PanelCinematic.h"

#include "camera/CinematicStage.h"
#include "core/MatchState.h"
#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/IMatchFlow.h"
#include "ui/MenuDirector.h"
#include "ui/ResultButtons.h"
#include "ui/widgets/FlexibleUIButton.h"

namespace Scrumble::Game::UI {

void PanelCinematic::Setup(bool win) {
    if (title) title->sprite = win ? winIcon : loseIcon;
    if (titleText) titleText->text = win ? "You Win!" : "You Lose!";
    // Both are hidden first because the panel is reused: after an earlier result they would still
    // stand there at full size until their pops begin.
    ResultButtons::Hide(playButton);
    ResultButtons::Hide(homeButton);
    ResultButtons::Pop(playButton, 0.2f);
    ResultButtons::Pop(homeButton, 0.3f);
    PanelTransitions::Show(0.f);
}

void PanelCinematic::PlayAgain() {
    MenuDirector::FadeThen(0.5f, [] { IMatchFlow::RequestStartGame(); });
}

void PanelCinematic::ReturnHome() {
    // The callback captures nothing and looks everything up when it runs, since the match may have
    // changed since the press.
    MenuDirector::FadeThen(0.5f, [] {
        if (MatchState::current && MatchState::current->cinematicStage) {
            MatchState::current->cinematicStage->ChangeCinematic(CinematicStage::CinematicState::Intro);
        }
        if (MenuDirector::instance) MenuDirector::instance->ReturnHome();
    });
    Hide();
}

void PanelCinematic::RemapReferences(const Engine::CloneMap& map) {
    PanelTransitions::RemapReferences(map);
    map.Remap(title, titleText, homeButton, playButton);
}

} // namespace Scrumble::Game::UI
