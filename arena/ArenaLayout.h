#pragma once
// ---------------------------------------------------------------------------
// ArenaLayout: the parts of an arena that other systems place things on or
// dress up, collected at the arena's root next to its LevelStage.
//
// `powerUpBoxPlaces` are the transforms (named "PowerUpBoxPlace") where
// pick-up boxes belong, in file order; each is a child of the tile it stands
// on, at the tile's top, so a box put under it sinks with the tile when the
// tile drops. `obstacles` are the solid rocks, posts, crates and pillars
// (layer 10); `decorations` are purely visual objects named by their kind,
// without colliders. References point into the arena's own hierarchy and
// follow it when the arena is copied from its template.
// ---------------------------------------------------------------------------
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/EngineForward.h"

namespace Scrumble::Game {

class ArenaLayout : public Engine::Behaviour<ArenaLayout> {
public:
    std::string arenaName;                            // the level name ("Meadow")
    std::vector<Engine::Transform*> powerUpBoxPlaces; // where boxes go, on tiles
    std::vector<Engine::GameObject*> obstacles;       // solid obstacles, layer 10
    std::vector<Engine::Transform*> decorations;      // visual only, named by kind

    void RemapReferences(const Engine::CloneMap& map) override;
};

} // namespace Scrumble::Game
