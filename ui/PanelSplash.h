#pragma once
// ---------------------------------------------------------------------------
// PanelSplash: the start-up screen's panel. The start-up fills its progress
// bar while the menu scene loads and hides it with the panel's transition.
// ---------------------------------------------------------------------------
#include "ui/PanelTransitions.h"
#include "ui/UiForward.h"

namespace Scrumble::Game::UI {

class PanelSplash : public Engine::Behaviour<PanelSplash, PanelTransitions> {
public:
    Engine::Slider* progressBar = nullptr;

    void RemapReferences(const Engine::CloneMap& map) override;
};

} // namespace Scrumble::Game::UI
