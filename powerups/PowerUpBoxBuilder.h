#pragma once
// ---------------------------------------------------------------------------
// BuildPowerUpBox: a ready pick-up box under `parent` (an arena's box place,
// the tutorial stage), built in place so that it travels with whatever
// template it belongs to: every reference of the box points into its own
// hierarchy and is remapped when the template is copied.
//
//   PowerUpBox          PowerUpBox, trigger BoxCollider, tag "PowerUpBox"
//     Model             bobs up and down; hidden while the box is used up
//       Cube            spins about its vertical axis; the box mesh
//       Interrogation   the question mark, turned to the game camera
//     PickUpVFX         the burst when a kart takes the box
// ---------------------------------------------------------------------------
#include <glm/glm.hpp>

#include "engine/EngineForward.h"

namespace Scrumble::Game {

class PowerUpBox;

PowerUpBox* BuildPowerUpBox(Engine::Transform* parent, glm::vec3 localPosition);

} // namespace Scrumble::Game
