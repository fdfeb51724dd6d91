#pragma once
// ---------------------------------------------------------------------------
// PanelCinematic: the result screen over the match-end cinematic — a win or
// lose title and two buttons, play again and home.
//
// Setup pops the buttons in from nothing (play after 0.2 s, home after
// 0.3 s, 0.2 s each) and makes each pressable when its pop is over, so a
// finger still on the screen from the match cannot press one by accident.
// Play again starts a new match under a 0.5 s fade (the menu director hides
// this panel when the match's panels come in). Home hides the panel at once
// and, under a 0.5 s fade, turns the scenery back to the intro and shows the
// main menu.
// ---------------------------------------------------------------------------
#include "ui/PanelTransitions.h"
#include "ui/UiForward.h"

namespace Scrumble::Game::UI {

class PanelCinematic : public Engine::Behaviour<PanelCinematic, PanelTransitions> {
public:
    const Engine::Sprite* winIcon = nullptr;
    const Engine::Sprite* loseIcon = nullptr;
    Engine::Image* title = nullptr;
    Engine::Text* titleText = nullptr; // the result in words under the title picture
    UITools::FlexibleUIButton* homeButton = nullptr;
    UITools::FlexibleUIButton* playButton = nullptr;

    void Setup(bool win);
    void PlayAgain();
    void ReturnHome();

    void RemapReferences(const Engine::CloneMap& map) override;
};

} // namespace Scrumble::Game::UI
