/*
 * Reads one kart's live state into plain values that later changes to the kart do not alter.
 */
#include "karts/BunzoAIInputData.h"

#include "engine/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "karts/BunzoController.h"

namespace Scrumble::Game::AI {

// Velocity comes from the sphere, which does the moving; a kart without one reports zero.
BunzoAIInputData::BunzoAIData::BunzoAIData(const Bunzo::BunzoController& controller)
    : bunzoId(controller.bunzoData.BunzoId),
      bunzoPosition(controller.transform().Position()),
      bunzoRotation(controller.transform().Rotation()),
      bunzoVelocity(controller.myRb ? controller.myRb->Velocity() : glm::vec3(0.f)),
      powerUpType(controller.CurrentPowerUp().powerUpType),
      powerUpRunning(controller.CurrentPowerUp().isActive) {}

} // namespace Scrumble::Game::AI
