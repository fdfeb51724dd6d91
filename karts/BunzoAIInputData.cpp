#include "karts/BunzoAIInputData.h"

#include "engine/GameObject.h"
#include "karts/BunzoController.h"

namespace Scrumble::Game::AI {

BunzoAIInputData::BunzoAIData::BunzoAIData(const Bunzo::BunzoController& controller)
    : bunzoId(controller.bunzoData.BunzoId),
      bunzoPosition(controller.transform().Position()),
      bunzoRotation(controller.transform().Rotation()) {}

} // namespace Scrumble::Game::AI
