#pragma once
// ---------------------------------------------------------------------------
// BunzoAIOutputData: a brain's answer for one frame — the same two things a
// finger gives a kart (a steering direction and a power-up request), so the
// AI manager can hand it on as a BunzoControllerInput unchanged.
// ---------------------------------------------------------------------------
#include <cstdint>

namespace Scrumble::Game::AI {

class BunzoAIOutputData {
public:
    constexpr BunzoAIOutputData() = default;
    constexpr BunzoAIOutputData(std::int32_t direction, bool usePowerUp) : direction(direction), usePowerUp(usePowerUp) {}

    std::int32_t direction = 0; // -1 left, 0 straight, +1 right
    bool usePowerUp = false;

    // Straight ahead, no power-up: the answer of a brain with nowhere to go.
    static const BunzoAIOutputData None;

    friend constexpr bool operator==(const BunzoAIOutputData&, const BunzoAIOutputData&) = default;
};

inline constexpr BunzoAIOutputData BunzoAIOutputData::None{0, false};

} // namespace Scrumble::Game::AI
