#pragma once
// ---------------------------------------------------------------------------
// BunzoAIController: the kart of a computer opponent. It drives like any
// other kart; what differs is who decides its input: a brain, made afresh
// from aiConfiguration at every Setup and fed by the AI manager each frame.
// A kart whose configuration names no brain has none and is never asked.
// ---------------------------------------------------------------------------
#include <memory>
#include <string>

#include "core/BunzoAIConfiguration.h"
#include "karts/IBunzoAI.h"
#include "karts/BunzoController.h"

namespace Scrumble::Game::Bunzo {

class BunzoAIController : public Engine::Behaviour<BunzoAIController, BunzoController> {
public:
    BunzoAIController() = default;
    // A copy (from the kart template) starts without a brain; Setup makes one.
    BunzoAIController(const BunzoAIController& other);

    BunzoAIConfiguration aiConfiguration; // the configuration this kart was created from

    void Setup(Engine::Transform* initialPosition) override;

    // The brain; null until the first Setup, and for a configuration that names none.
    AI::IBunzoAI* Ai() const { return _ai.get(); }
    const std::string& CurrentAI() const { return aiConfiguration.aiName; }
    // The brain's own name, or empty when there is no brain or it has no name.
    std::string AIName() const;
    std::int32_t BunzoID() const { return bunzoData.BunzoId; }

private:
    std::unique_ptr<AI::IBunzoAI> _ai;
};

} // namespace Scrumble::Game::Bunzo
