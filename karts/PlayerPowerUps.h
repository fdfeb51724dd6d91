#pragma once
// ---------------------------------------------------------------------------
// PlayerPowerUps: the power-up a kart holds or runs. A kart holds at most
// one: empty (None, inactive) -> held (type set) -> running (active,
// counting down) -> empty. While one runs, pushes on the kart are ignored.
// The kart replaces the record with a fresh one on every Setup.
// ---------------------------------------------------------------------------
#include "core/Structs.h"

namespace Scrumble::Game::Bunzo {

class PlayerPowerUps {
public:
    PlayerPowerUps() = default;
    explicit PlayerPowerUps(bool active) : isActive(active) {}

    bool isActive = false;      // the held power-up is running
    float timeRemaining = 0.f;  // seconds left of the running power-up
    Structs::PowerUpType powerUpType = Structs::PowerUpType::None; // held or running; None when empty

    // Starts the held type: running for its duration from the tuning asset.
    void Activate();
    // Back to empty.
    void Desactivate();
};

} // namespace Scrumble::Game::Bunzo
