#pragma once
// ---------------------------------------------------------------------------
// GameLook: puts the game's look into the engine at start-up: its materials
// (GameMaterials) for every world made from then on, and its shaders
// (GameShaders) for every renderer. The game's particle effects
// (ParticleLooks) and drawings need no registration: their makers ask for
// them by name.
// ---------------------------------------------------------------------------

namespace Scrumble::Game::Look {

class GameLook {
public:
    // Once, before the first world and renderer are made.
    static void Install();
};

} // namespace Scrumble::Game::Look
