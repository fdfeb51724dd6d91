#pragma once
// ---------------------------------------------------------------------------
// Trampoline: the spring pad a kart drops behind itself onto a tile. Armed
// by Setup, it throws the first kart that drives into its trigger while the
// match is in Game — mostly upward, tilted at random but never toward
// negative world x or z — with a push of length trampolineForce, then
// disarms (it throws exactly one kart), leaves its tile and goes back to the
// power-up manager 1.5 s later. An armed trampoline nobody touches rides its
// tile (and sinks with it) until the end of the match.
//
// Pooled by the PowerUpManager through IPooleableObject.
// ---------------------------------------------------------------------------
#include "engine/Component.h"
#include "engine/EngineForward.h"
#include "utils/IPooleableObject.h"

namespace Scrumble::Game {

class Trampoline : public Engine::Behaviour<Trampoline>, public TorvoPool::IPooleableObject {
public:
    static constexpr float kReturnDelay = 1.5f; // seconds from the throw to the return to the pool
    static constexpr const char* kActivateTrigger = "doActivate";

    Engine::Animator* animator = nullptr;           // receives "doActivate" on the throw
    Engine::SphereCollider* sphereCollider = nullptr; // the trigger karts drive into

    // Arms the trampoline.
    void Setup();
    bool IsAlive() const { return _isAlive; }

    // A new inactive copy under the power-up manager.
    TorvoPool::IPooleableObject* Generate() override;
    void DestroyObject() override;

    void OnTriggerEnter(Engine::Collider* other) override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    bool _isAlive = false;
};

} // namespace Scrumble::Game
