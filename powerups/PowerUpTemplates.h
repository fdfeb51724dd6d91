#pragma once
// ---------------------------------------------------------------------------
// The power-up object templates, built in code:
//   "PowerUps/Projectile"   the rolling shot (Projectile), pooled
//   "PowerUps/Trampoline"   the spring pad (Trampoline), pooled
//   "PowerUps/PowerUpBox"   a pick-up box (PowerUpBox), as arenas and the tutorial place it
// The pooled templates are inactive at their root, so every copy a pool
// makes starts inactive without ever having been in play.
// ---------------------------------------------------------------------------
#include "engine/EngineForward.h"

namespace Scrumble::Game {

inline constexpr const char* kProjectileTemplatePath = "PowerUps/Projectile";
inline constexpr const char* kTrampolineTemplatePath = "PowerUps/Trampoline";
inline constexpr const char* kPowerUpBoxTemplatePath = "PowerUps/PowerUpBox";

// Registers the three templates (again, harmlessly, if already registered). Called once at start.
void RegisterPowerUpTemplates();

Engine::GameObject* BuildProjectileTemplate(Engine::Transform* parent);
Engine::GameObject* BuildTrampolineTemplate(Engine::Transform* parent);

} // namespace Scrumble::Game
