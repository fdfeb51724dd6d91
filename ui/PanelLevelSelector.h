#pragma once
// ---------------------------------------------------------------------------
// PanelLevelSelector: the list of playable levels; choosing one starts it at
// once, without a fade.
//
// Level 0 of the level list is the tutorial, so selector i starts level
// i + 1 and selectors beyond the last level are hidden. Every level is drawn
// open with its three stars lit, and the star label shows the total a
// player could hold ("/" and three per playable level).
// ---------------------------------------------------------------------------
#include <vector>

#include "ui/PanelTransitions.h"

namespace Engine {
class Text;
}

namespace Scrumble::Game::UI {

class LevelSelector;

class PanelLevelSelector : public Engine::Behaviour<PanelLevelSelector, PanelTransitions> {
public:
    Engine::Text* stars = nullptr;
    std::vector<LevelSelector*> levelList; // in the order of the levels

    // Gives each selector its level; called by the main menu's Setup.
    void Setup();
    void Show(float delay = 0.f) override;

    void RemapReferences(const Engine::CloneMap& map) override;
};

} // namespace Scrumble::Game::UI
