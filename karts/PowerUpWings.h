#pragma once
// ---------------------------------------------------------------------------
// PowerUpWings: the pair of wings a kart spreads while its Jump power-up
// runs. Shown only while the jump runs and flapping as the kart hovers;
// hidden the moment it ends (or the kart is set up again). Cosmetic only:
// it reads the kart's power-up state and changes nothing of the kart.
// ---------------------------------------------------------------------------
#include "engine/Component.h"

namespace Scrumble::Game::Bunzo {

class BunzoController;

class PowerUpWings : public Engine::Behaviour<PowerUpWings> {
public:
    static constexpr float kFlapsPerSecond = 3.f;
    static constexpr float kFlapDegrees = 28.f;

    BunzoController* controller = nullptr;
    Engine::Transform* leftWing = nullptr;  // hinged at the kart's left side
    Engine::Transform* rightWing = nullptr; // hinged at the kart's right side

    bool Spread() const { return _spread; }

    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    void DoUpdate();
    void Show(bool spread);

    bool _spread = false; // the template builds them folded away (inactive)
    float _time = 0.f;
};

} // namespace Scrumble::Game::Bunzo
