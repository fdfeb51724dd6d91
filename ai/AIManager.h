#pragma once
// ---------------------------------------------------------------------------
// AIManager: creates the computer karts of a match, places them, and every
// frame asks each kart's brain for its input.
//
// Setup destroys the previous match's karts and creates one per entry of
// aiConfigurations, with ids 1..n in creation order (the player is 0; the
// HUD relies on list position k-1 holding id k), each with a different name
// and a different skin with its matching icon, never the player's (index 0).
// LocateAIs puts kart i on spawn i + 1 (spawn 0 is the player's).
//
// The manager decides in the tick list's Brains phase, which runs before the
// karts' own tick (TickPhase), so every step all inputs are set before the
// karts read them and a brain's power-up request is used in the same step. Karts
// that may not move, or have no brain, are not asked. The brains' view of
// the world is one snapshot record reused for every decision, so a steady
// frame allocates nothing.
// ---------------------------------------------------------------------------
#include <string>
#include <vector>

#include "karts/BunzoAIInputData.h"
#include "engine/Component.h"

namespace Scrumble::Game {

namespace Bunzo {
class BunzoAIConfiguration;
class BunzoAIController;
} // namespace Bunzo

class AIManager : public Engine::Behaviour<AIManager> {
public:
    static constexpr const char* kDefaultTemplate = "Karts/AI";

    // The computer kart template; its root's first child carries the BunzoAIController.
    std::string bunzoTemplate = kDefaultTemplate;

    // Replaces the previous match's computer karts by new ones.
    void Setup();
    // Sets up kart i on spawns[i + 1].
    void LocateAIs(const std::vector<Engine::Transform*>& spawns);
    // The computer karts of the current match, in creation (and id) order.
    const std::vector<Bunzo::BunzoAIController*>& AiControllers() const { return _aiControllers; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void DoUpdate();
    void SpawnAIBunzo(const Bunzo::BunzoAIConfiguration& config, std::int32_t bunzoId, const std::string& bunzoName,
                      const std::string& icon, const std::string& skin);
    void ProcessAI(Bunzo::BunzoAIController& aiController);
    // Refills the reused snapshot record for one kart's decision.
    const AI::BunzoAIInputData& GetInputData(const Bunzo::BunzoAIController& aiController);

    std::vector<Bunzo::BunzoAIController*> _aiControllers;
    AI::BunzoAIInputData _inputData;
};

} // namespace Scrumble::Game
