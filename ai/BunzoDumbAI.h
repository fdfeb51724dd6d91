#pragma once
// ---------------------------------------------------------------------------
// BunzoDumbAI: a brain that circles to the right at full steering and asks
// for its power-up every frame, whatever the arena looks like. Tile 0 is
// always its target, so it never answers None.
// ---------------------------------------------------------------------------
#include "ai/BunzoAI.h"

namespace Scrumble::Game::AI {

class BunzoDumbAI : public BunzoAI {
public:
    static constexpr const char* kClassName = "Scrumble.Game.AI.BunzoDumbAI";

protected:
    void InitializeAI(const BunzoAIInputData& inputData) override { CalculateMapTarget(inputData); }
    std::int32_t CalculateMapTarget(const BunzoAIInputData& /*inputData*/) override { return 0; }
    std::int32_t CalculateNearestBunzo(const BunzoAIInputData& /*inputData*/) override { return -1; }
    std::int32_t CalculateDirection(const BunzoAIInputData& /*inputData*/) override { return 1; }
};

} // namespace Scrumble::Game::AI
