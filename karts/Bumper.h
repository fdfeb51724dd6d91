#pragma once
// ---------------------------------------------------------------------------
// Bumper: the front bumper of a kart, and how karts shove each other.
//
// Its trigger volume meets other karts' trigger spheres (layer 11) and other
// bumpers (tag "Bumper"). Hitting a kart's body throws that kart away from
// the bumping kart with the full pushForce and kicks the bumping kart back
// with three tenths of it; when two bumpers meet, each throws the other kart
// away (both bumpers act), so neither recoils. Every bump plays the effect
// and raises OnPlayerPush with the BunzoId of the bumper's own kart.
//
// The bumper object sits two levels below the kart object (its parent's
// parent carries the BunzoController) on a layer other than 11, so a kart's
// own trigger sphere is never mistaken for a bumper. Switching its object
// off (a giant kart, the tutorial's practice karts, a fallen kart) switches
// the bumping off.
// ---------------------------------------------------------------------------
#include "engine/Component.h"
#include "engine/EngineForward.h"

namespace Scrumble::Game::Bunzo {
class BunzoController;
}

class Bumper : public Engine::Behaviour<Bumper> {
public:
    static constexpr const char* kTag = "Bumper";

    Engine::ParticleSystem* bumpVFX = nullptr; // played on every bump

    Scrumble::Game::Bunzo::BunzoController* Controller() const { return _controller; }

    void Awake() override;
    void OnTriggerEnter(Engine::Collider* other) override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    // The controller on the object two levels above `object`, or null.
    static Scrumble::Game::Bunzo::BunzoController* KartAbove(const Engine::GameObject& object);

    Scrumble::Game::Bunzo::BunzoController* _controller = nullptr;
};
