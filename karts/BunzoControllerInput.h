#pragma once
// ---------------------------------------------------------------------------
// BunzoControllerInput: what whoever drives a kart wants this frame. Fingers,
// keys, sticks and brains all produce one of these, so the kart never knows
// who drives it. It is a value: every SetInput takes a copy.
//
// The direction is how hard to steer: fingers, keys and brains steer fully
// (exactly -1, 0 or +1), a stick anywhere in between. The kart charges and
// fires its dash on the direction's sign, so a stick wavering within one
// side keeps its charge.
// ---------------------------------------------------------------------------
#include <cstdint>

namespace Scrumble::Game::Bunzo {

class BunzoControllerInput {
public:
    constexpr BunzoControllerInput() = default;
    constexpr BunzoControllerInput(float direction, bool usePowerUp) : direction(direction), usePowerUp(usePowerUp) {}
    // A full turn or none, as brains and the touch path give it.
    constexpr BunzoControllerInput(std::int32_t direction, bool usePowerUp)
        : direction(static_cast<float>(direction)), usePowerUp(usePowerUp) {}

    float direction = 0.f;   // -1 steer fully left, 0 straight, +1 steer fully right
    bool usePowerUp = false; // use the held power-up at the next frame tick

    // -1, 0 or +1: which way it steers, however hard.
    constexpr std::int32_t Side() const { return direction > 0.f ? 1 : (direction < 0.f ? -1 : 0); }

    // Straight ahead, no power-up.
    static const BunzoControllerInput None;

    friend constexpr bool operator==(const BunzoControllerInput&, const BunzoControllerInput&) = default;
};

inline constexpr BunzoControllerInput BunzoControllerInput::None{0.f, false};

} // namespace Scrumble::Game::Bunzo
