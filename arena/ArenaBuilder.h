#pragma once
// ---------------------------------------------------------------------------
// ArenaBuilder: turns an ArenaTemplate into the object hierarchy of an arena
// and registers the shipped arenas as object templates "Levels/<name>".
//
// The hierarchy it builds (all placements in the arena root's frame):
//   <name>                 LevelStage (mapNodes in file order, bunzoSpawns), ArenaLayout
//     Tiles
//       Tile (q, r)        StageNode, HexPrismCollider (circumradius 4, height 2, top at the
//                          tile's ground: 0, hills 0.5); layer 9 floor or 13 hill
//         model            the tile's MeshRenderer (mesh and material are the renderer's to
//                          give: a HexPrism(4, 2) centred here fits); StageNode.mr
//         dirt             Dust ParticleSystem at the top; StageNode.dirtVFX
//         <on this tile>   obstacles, PowerUpBoxPlace and decorations standing on it
//           PowerUpBox     under each PowerUpBoxPlace: the box karts take power-ups from
//     Spawns/SpawnPoint i  kart placement: position and heading
//     Obstacles            obstacles standing in the water
//     Decorations          decorations over the water
// An obstacle is an object named by its kind on layer 10 with a SphereCollider
// (rocks, diameter size.x, resting on its foot) or a BoxCollider (posts, crates,
// pillars); its "model" child is scaled to the obstacle's size, so a unit mesh fits.
// A decoration is an object named by its kind, scaled and turned, with no collider.
//
// Things that stand on a tile are its children so that they shake and sink
// with it. Registering parses every arena at once, so a malformed file stops
// start-up (Engine::AssetError naming file and field) before any match.
// ---------------------------------------------------------------------------
#include <string>
#include <vector>

#include "arena/ArenaTemplate.h"
#include "engine/EngineForward.h"

namespace Scrumble::Game {

class LevelProgression;

class ArenaBuilder {
public:
    ArenaBuilder() = delete;

    static constexpr const char* kBoxPlaceName = "PowerUpBoxPlace";

    // Builds the arena in the current world under `parent`; returns its root.
    static Engine::GameObject* Build(const ArenaTemplate& arena, Engine::Transform* parent = nullptr);

    // Loads and registers "Levels/<levelName>" for every level after the tutorial's slot 0 (the
    // tutorial registers its own stage); a name listed twice is registered once. Returns the
    // template paths registered. Throws Engine::AssetError for a malformed arena file.
    static std::vector<std::string> RegisterArenaTemplates(const LevelProgression& progression);
    // The same for the shipped level list, the asset "LevelProgression".
    static std::vector<std::string> RegisterArenaTemplates();
};

} // namespace Scrumble::Game
