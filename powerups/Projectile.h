#pragma once
// ---------------------------------------------------------------------------
// Projectile: the rolling shot a kart fires ahead of itself. While alive and
// the match is in Game it is driven along its direction and pulled down
// every physics step, shoves every kart whose trigger it touches and bursts
// on every kart, floor, hill or obstacle it hits. A hit does not end it: it
// leaves the match only by falling to the fall limit (it hands itself back
// to the power-up manager in that step) or when the manager puts everything
// away at the end of the match. Its top speed and bounce come from the
// body's drag and material on the template.
//
// Pooled by the PowerUpManager through IPooleableObject.
// ---------------------------------------------------------------------------
#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/EngineForward.h"
#include "utils/IPooleableObject.h"

class Projectile : public Engine::Behaviour<Projectile>, public TorvoPool::IPooleableObject {
public:
    static constexpr float kRadius = 1.f; // of the solid ball, for the rolling look
    Engine::GameObject* model = nullptr;           // the visible shot, shown by Setup
    Engine::ParticleSystem* explosionVFX = nullptr; // burst on every hit
    Engine::Rigidbody* myRb = nullptr;

    // Arms the shot: it flies along `direction` (unit) at projectileSpeed.
    void Setup(const glm::vec3& direction);
    bool IsAlive() const { return _isAlive; }
    const glm::vec3& Direction() const { return _direction; }

    // A new inactive copy under the power-up manager.
    TorvoPool::IPooleableObject* Generate() override;
    void DestroyObject() override;

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(Engine::Collider* other) override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    void DoFixedUpdate();
    // Cosmetic: the body slides with its heading fixed (the push follows that heading), so the
    // model is turned as if it rolled.
    void DoUpdate();
    void Burst();

    bool _isAlive = false;
    glm::vec3 _direction{0.f, 0.f, 1.f};
};
