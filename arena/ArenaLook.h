#pragma once
// ---------------------------------------------------------------------------
// ArenaLook: what an arena looks like — the meshes and materials of its
// tiles, obstacles and decorations, and the sea it stands in.
//
// The arena builder makes the objects and their colliders; this gives them
// renderers. Meshes are made once per process and shared, so every tile of
// one colour draws as one batch. Each arena has its own pair of pastel
// colours, one for its floor and one for its hills, so the levels are told
// apart at a glance. Materials that the engine's library does not ship are
// added to it on first use.
// ---------------------------------------------------------------------------
#include <string_view>

#include "arena/ArenaTemplate.h"
#include "engine/EngineForward.h"

namespace Scrumble::Game {

class ArenaLook {
public:
    ArenaLook() = delete;

    // The tile prism and its colour; `arenaName` picks the arena's palette.
    static void DressTile(Engine::MeshRenderer& model, ArenaTemplate::TileKind kind, std::string_view arenaName);
    // The unit-sized body of an obstacle, on a model scaled to the obstacle's size.
    static void DressObstacle(Engine::GameObject& model, ArenaTemplate::ObstacleKind kind);
    // Plants, pebbles, shells, buoys: a few shapes under the decoration's object; an unknown
    // kind gets a pebble, so a designer's typo shows instead of hiding.
    static void DressDecoration(Engine::GameObject& decoration, std::string_view kind);
    // The sea under the arena, its surface at world height `waterHeight`.
    static Engine::GameObject* Sea(Engine::Transform* arenaRoot, float waterHeight);
};

} // namespace Scrumble::Game
