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
    // Who gave the push: what a fall soon after is put down to.
    enum class PushSource { Kart, Projectile, Trampoline };

    virtual void PushBunzo(const glm::vec3& pushForce, PushSource source) = 0;

protected:
    ~IPushableKart() = default;
};

} // namespace Scrumble::Game
