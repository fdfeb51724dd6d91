#pragma once
// ---------------------------------------------------------------------------
// KartPowerUp: what one kind of power-up does to the kart that uses it.
//
// Each kind is one small class in karts/powerups/, listed once in
// KartPowerUps. The kart's power-up slot starts it when its driver uses the
// held power-up, hands it the karts its trigger meets while it runs, and
// ends it when its time is up. The instances hold no state: whatever a
// power-up changes lives on the kart, so one instance serves every kart.
// ---------------------------------------------------------------------------

namespace Scrumble::Game::Bunzo {

class BunzoController;

class KartPowerUp {
public:
    virtual ~KartPowerUp() = default;
    // The moment of use: switch the effect on, or fire or drop what it gives.
    virtual void Start(BunzoController& kart) const = 0;
    // Undoes what Start changed on the kart; a fired or dropped thing stays in the world.
    virtual void End(BunzoController&) const {}
    // While it runs, the kart's trigger met another kart.
    virtual void TouchKart(BunzoController&, BunzoController&) const {}
};

} // namespace Scrumble::Game::Bunzo
