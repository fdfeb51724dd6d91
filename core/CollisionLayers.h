#pragma once
// ---------------------------------------------------------------------------
// CollisionLayers: the collision layers the game relies on, by the names
// assets/Physics.json gives them, in one place for every layer test, every
// layer an object is put on and every query mask of the game.
//
// The numbers are constants so that masks cost nothing; CheckNames holds
// them to the asset at start-up, so a layer renamed or moved in
// Physics.json stops the game with the file and field named instead of
// silently testing the wrong layer.
// ---------------------------------------------------------------------------
#include <cstdint>

namespace Engine {
class LayerMatrix;
}

namespace Scrumble::Game::CollisionLayers {

inline constexpr int kKartSphere = 8;  // "KartSphere": the solid sphere each kart drives on
inline constexpr int kFloor = 9;       // "Floor": arena tiles
inline constexpr int kObstacle = 10;   // "Obstacle": rocks and walls the computer karts steer round
inline constexpr int kKart = 11;       // "Kart": each kart's trigger sphere
inline constexpr int kProps = 12;      // "Props": scenery props
inline constexpr int kHillFloor = 13;  // "HillFloor": raised tiles that give the hill boost
inline constexpr int kPropsLarge = 14; // "PropsLarge": large props; meets no kart, floor or obstacle
inline constexpr int kPropsWater = 15; // "PropsWater": props on the water
inline constexpr int kBumper = 16;     // "Bumper": the trigger across a kart's nose, kept off the kart layer

constexpr std::uint32_t Mask(int layer) { return 1u << layer; }

inline constexpr std::uint32_t kGroundMask = Mask(kFloor) | Mask(kHillFloor); // what a kart drives on
inline constexpr std::uint32_t kObstacleMask = Mask(kObstacle);
inline constexpr std::uint32_t kKartSphereMask = Mask(kKartSphere);
inline constexpr std::uint32_t kPropsMask = Mask(kProps) | Mask(kPropsLarge) | Mask(kPropsWater);

// Throws Engine::AssetError (file "Physics", field layerNames[i]) when a layer above does not
// carry its name in the loaded settings.
void CheckNames(const Engine::LayerMatrix& layers);

} // namespace Scrumble::Game::CollisionLayers
