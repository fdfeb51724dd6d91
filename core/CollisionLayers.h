#pragma once
// ---------------------------------------------------------------------------
// CollisionLayers: the collision layers the game relies on, by the names
// assets/Physics.json gives them, in one place for every layer test and mask.
// ---------------------------------------------------------------------------
#include <cstdint>

namespace Scrumble::Game::CollisionLayers {

inline constexpr int kKartSphere = 8; // "KartSphere": the solid sphere each kart drives on
inline constexpr int kFloor = 9;      // "Floor": arena tiles
inline constexpr int kObstacle = 10;  // "Obstacle": rocks and walls the computer karts steer round
inline constexpr int kKart = 11;      // "Kart": each kart's trigger sphere
inline constexpr int kHillFloor = 13; // "HillFloor": raised tiles that give the hill boost
inline constexpr int kBumper = 16;    // "Bumper": the trigger across a kart's nose

constexpr std::uint32_t Mask(int layer) { return 1u << layer; }

} // namespace Scrumble::Game::CollisionLayers
