/*
 * Adds a progress bar to the shared panel transitions and remaps it for clones.
 */
#include "ui/PanelSplash.h"

#include "engine/ui/Slider.h"

namespace Scrumble::Game::UI {

void PanelSplash::RemapReferences(const Engine::CloneMap& map) {
    PanelTransitions::RemapReferences(map);
    map.Remap(progressBar);
}

} // namespace Scrumble::Game::UI
