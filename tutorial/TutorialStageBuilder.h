#pragma once
// ---------------------------------------------------------------------------
// TutorialStageBuilder: turns a TutorialStageTemplate into the object
// hierarchy of the tutorial arena and registers it as the object template
// "Levels/Tutorial".
//
// The hierarchy (placements in the stage root's frame):
//   Tutorial                   TutorialStage
//     Platforms
//       <platform name>        StageNode, TutorialStagePlatform; origin at the middle of its
//                              tiles at ground height (the script's arrow hovers over it)
//         Tile (q, r)          HexPrismCollider (circumradius 4, height 2, top at 0), layer Floor
//           model              the tile's MeshRenderer; the first is StageNode.mr
//         dirt                 Dust ParticleSystem; StageNode.dirtVFX
//         Wall i               BoxCollider on layer Obstacle with its model; rides on the platform
//         PowerUpBox           the box (see BuildPowerUpBox), on the platform under it
//     Fences/Fence i           Rigidbody frozen in place, BoxCollider and model, layer Obstacle
//     Checkpoints/Checkpoint i placement of the player's kart: position and heading
//     Karts/AIBunzo            copies of "Karts/AI" in their skins (no brain: the configuration
//                              names none)
// Everything standing on a platform is its child, so it shakes and sinks with it.
// ---------------------------------------------------------------------------
#include "core/CollisionLayers.h"
#include "engine/EngineForward.h"

namespace Scrumble::Game {

class TutorialStage;
class TutorialStageTemplate;

inline constexpr const char* kTutorialStagePath = "Levels/Tutorial";
// Layer of the fences once opened: it meets nothing a kart is made of, nor the floor (see
// assets/Physics.json), so a blasted fence flies off and sinks instead of blocking the way.
inline constexpr int kOpenedFenceLayer = CollisionLayers::kPropsLarge;

// Builds the stage in the current world under `parent`; needs the "Karts/AI" template.
TutorialStage* BuildTutorialStage(const TutorialStageTemplate& stage, Engine::Transform* parent = nullptr);

// Loads "Levels/Tutorial" and registers it (with the kart templates it needs). Throws
// Engine::AssetError for a malformed file, before anything is registered.
void RegisterTutorialTemplate();

} // namespace Scrumble::Game
