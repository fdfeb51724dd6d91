#pragma once
// ---------------------------------------------------------------------------
// BunzoAI: the shape every brain's decision takes. Each frame: initialise on
// the first call, pick a kart to chase and a tile to head for, and steer —
// or, with no tile to head for (mapTargetIndex -1), answer None so that the
// kart just drives straight. A brain with a target asks to use its power-up
// every frame, so a computer kart uses whatever it picks up at once.
// The tiles are the current arena's (GameDirector's CurrentLevelStage).
// ---------------------------------------------------------------------------
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "karts/IBunzoAI.h"

namespace Scrumble::Game {
class StageNode;
}

namespace Scrumble::Game::AI {

class BunzoAI : public IBunzoAI {
public:
    // Squared horizontal distance below which a target tile counts as reached (about 2.74 units).
    static constexpr float MinObjectiveDistance = 7.5f;

    BunzoAIOutputData ProcessAI(const BunzoAIInputData& inputData) override;
    // The game's brains go by their class name alone.
    std::optional<std::string> AIName() const override { return std::nullopt; }

    std::int32_t MapTargetIndex() const { return mapTargetIndex; }
    std::int32_t BunzoTargetIndex() const { return bunzoTargetIndex; }
    std::uint32_t UpdateNumber() const { return _updateNumber; }

protected:
    virtual void InitializeAI(const BunzoAIInputData& inputData) = 0;
    virtual std::int32_t CalculateMapTarget(const BunzoAIInputData& inputData) = 0;
    virtual std::int32_t CalculateNearestBunzo(const BunzoAIInputData& inputData) = 0;
    virtual std::int32_t CalculateDirection(const BunzoAIInputData& inputData) = 0;

    // The current arena's tiles, in template order; empty when no arena is set up.
    static const std::vector<StageNode*>& MapNodes();

    std::int32_t mapTargetIndex = -1;   // tile the kart heads for; -1 none
    std::int32_t bunzoTargetIndex = -1; // kart to chase; -1 none

private:
    std::uint32_t _updateNumber = 0;
};

} // namespace Scrumble::Game::AI
