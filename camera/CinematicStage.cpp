#include "camera/CinematicStage.h"

#include "engine/GameObject.h"

namespace Scrumble::Game {

namespace {
void SetActive(Engine::GameObject* content, bool active) {
    if (content) content->SetActive(active);
}
} // namespace

void CinematicStage::ChangeCinematic(CinematicState state) {
    Engine::GameObject* shown = nullptr;
    switch (state) {
    case CinematicState::Intro: shown = intro; break;
    case CinematicState::Win: shown = win; break;
    case CinematicState::Lose: shown = lose; break;
    default: return; // not a cinematic: nothing changes
    }
    // The others go first, so two cinematics never play together, even for a moment.
    for (Engine::GameObject* content : {intro, win, lose}) {
        if (content != shown) SetActive(content, false);
    }
    SetActive(shown, true);
}

void CinematicStage::RemapReferences(const Engine::CloneMap& map) {
    map.Remap(intro, win, lose);
}

} // namespace Scrumble::Game
