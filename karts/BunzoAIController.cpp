/*
 * Extends the base kart's Setup with a fresh brain built from the configuration, and answers name
 * queries even without one.
 */
#include "karts/BunzoAIController.h"

namespace Scrumble::Game::Bunzo {

// The unique_ptr _ai cannot be copied, so it is left out here and starts null.
BunzoAIController::BunzoAIController(const BunzoAIController& other)
    : Engine::Behaviour<BunzoAIController, BunzoController>(other), aiConfiguration(other.aiConfiguration) {}

void BunzoAIController::Setup(Engine::Transform* initialPosition) {
    BunzoController::Setup(initialPosition);
    _ai = aiConfiguration.InitializeAI();
    GetPowerUp(Structs::PowerUpType::None);
}

std::string BunzoAIController::AIName() const {
    if (!_ai) return {};
    return _ai->AIName().value_or(std::string());
}

} // namespace Scrumble::Game::Bunzo
