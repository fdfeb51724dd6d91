#pragma once
// ---------------------------------------------------------------------------
// IPushableKart: what a projectile or a trampoline does to a kart it meets —
// a push. The kart controller (karts/) implements it; a power-up finds it on
// the object it meets, so power-ups never include the karts.
// ---------------------------------------------------------------------------
#include <glm/vec3.hpp>

namespace Scrumble::Game {

class IPushableKart {
public:
    virtual void PushBunzo(const glm::vec3& pushForce) = 0;

protected:
    ~IPushableKart() = default;
};

} // namespace Scrumble::Game
