#pragma once
// ---------------------------------------------------------------------------
// PowerUpLook: the materials and small shapes of the power-up objects (box,
// projectile, trampoline, wings). The materials join the current world's
// material library on first use, under their own names, so every box or
// shot shares one material and is drawn in one batch.
//
//   powerup_box       the pick-up cube: warm yellow with a light trim
//   powerup_sign      the question mark and the wings: near white
//   powerup_shot      the projectile: hot pink with white stripes
//   trampoline_pad    the trampoline's bouncing top: turquoise with dots
//   trampoline_frame  its base ring and spring: dark slate
// ---------------------------------------------------------------------------
#include <memory>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/EngineForward.h"

namespace Scrumble::Game::PowerUpLook {

// The named power-up material of the current world (one of those above).
std::shared_ptr<Engine::Material> Material(std::string_view name);

// A child object named `name` at `localPosition` drawing `mesh` with the named material.
Engine::MeshRenderer* AddShape(Engine::Transform& parent, const char* name, Engine::Mesh mesh, std::string_view material,
                               const glm::vec3& localPosition = glm::vec3(0.f));

// A question mark of small round pieces in the xy plane, facing +z, about 1.4 high.
void BuildQuestionMark(Engine::Transform& parent, std::string_view material);

} // namespace Scrumble::Game::PowerUpLook
