#pragma once
// ---------------------------------------------------------------------------
// BunzoControllerInput: what whoever drives a kart wants this frame. Fingers,
// keys and brains all produce one of these, so the kart never knows who
// drives it. It is a value: every SetInput takes a copy.
// ---------------------------------------------------------------------------
#include <cstdint>

namespace Scrumble::Game::Bunzo {

class BunzoControllerInput {
public:
    constexpr BunzoControllerInput() = default;
    constexpr BunzoControllerInput(std::int32_t direction, bool usePowerUp)
        : direction(direction), usePowerUp(usePowerUp) {}

    std::int32_t direction = 0; // -1 steer left, 0 straight, +1 steer right
    bool usePowerUp = false;    // use the held power-up at the next frame tick

    // Straight ahead, no power-up.
    static const BunzoControllerInput None;

    friend constexpr bool operator==(const BunzoControllerInput&, const BunzoControllerInput&) = default;
};

inline constexpr BunzoControllerInput BunzoControllerInput::None{0, false};

} // namespace Scrumble::Game::Bunzo
