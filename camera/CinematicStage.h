#pragma once
// ---------------------------------------------------------------------------
// CinematicStage: the switch between the scenery played behind the menu
// (intro) and after a match (win, lose).
//
// Each cinematic is one content object; exactly the chosen one is made
// active and the other two inactive. Content plays while its object is
// active (its components start on enable and stop on disable), so switching
// restarts a cinematic from its beginning. The match director asks for Win
// or Lose once the end-of-match fade covers the screen; the return-home
// actions ask for Intro. A value outside the three changes nothing.
// ---------------------------------------------------------------------------
#include <cstdint>

#include "engine/Component.h"

namespace Scrumble::Game {

class CinematicStage : public Engine::Behaviour<CinematicStage> {
public:
    enum class CinematicState : std::int32_t { Intro = 0, Win = 1, Lose = 2 };

    Engine::GameObject* intro = nullptr; // the menu's scenery
    Engine::GameObject* win = nullptr;   // the win cinematic
    Engine::GameObject* lose = nullptr;  // the lose cinematic

    void ChangeCinematic(CinematicState state);

    void RemapReferences(const Engine::CloneMap& map) override;
};

} // namespace Scrumble::Game
