#pragma once
// ---------------------------------------------------------------------------
// PowerUpManager: owner of the objects that power-ups leave in the arena —
// rolling projectiles and trampolines — kept in two object pools so that
// using a power-up during play builds no scene object once the pools are
// warm.
//
// Before its first frame the manager makes one inactive copy of each
// template under itself as the pool's base object and fills each pool with
// the configured number of idle objects. A take beyond the idle stock grows
// the pool by one. Idle objects are inactive children of the manager; a
// placed trampoline rides the tile it stands on until it is returned.
//
// A match hands objects out through the Play operations; a projectile that
// falls or a sprung trampoline hands itself back (Stop, StopWithDelay), and
// Setup (start of every match and tutorial) and Clear (end of a match) put
// away whatever is still in use. Both bring every object back under the
// manager first, so that nothing pooled is destroyed with the arena.
//
// One manager per game scene, reached as GameDirector::instance->
// powerUpManager; `instance` is the first one created and is cleared when it
// is destroyed.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "utils/Pool.h"

class Projectile;

namespace Scrumble::Game {

class Trampoline;

class PowerUpManager : public Engine::Behaviour<PowerUpManager> {
public:
    static inline PowerUpManager* instance = nullptr;

    // Templates of the pooled objects; when left empty the registered templates are used.
    Projectile* projectileObject = nullptr;
    Trampoline* trampolineObject = nullptr;
    std::int32_t projectilePoolSize = 8;  // made in advance; a match rarely has more in flight
    std::int32_t trampolinePoolSize = 8;  // armed trampolines stay until sprung or the match ends

    std::unique_ptr<TorvoPool::Pool<Projectile>> projectilePool;
    std::unique_ptr<TorvoPool::Pool<Trampoline>> trampolinePool;

    PowerUpManager() = default;
    // A copy starts without pools: they belong to the manager that made them.
    PowerUpManager(const PowerUpManager& other);
    // Out of line: the pools' destructors need the whole pooled types.
    ~PowerUpManager() override;

    // Start of every match and tutorial: every object in use goes back to its pool.
    void Setup();
    // End of a match: every object in use comes back under the manager and goes back to its pool.
    void Clear();

    // Taken from the pool, still inactive.
    Projectile* GetProjectileFX();
    Trampoline* GetTrampolineFX();
    // Taken, placed in the world and activated.
    Projectile* PlayProjectile(const glm::vec3& position, const glm::quat& rotation);
    Trampoline* PlayTrampoline(const glm::vec3& position, const glm::quat& rotation);
    // Taken and activated where the pool left it.
    Projectile* PlayProjectile();
    Trampoline* PlayTrampoline();
    // Back to the pool: local position zero, inactive.
    void DeactivateFX(Projectile* projectile);
    void DeactivateFX(Trampoline* trampoline);
    // Returns fx if there is one.
    void Stop(Projectile* fx);
    void Stop(Trampoline* fx);
    // Returns fx after `delay` seconds of game time, if it still exists then.
    void StopWithDelay(Projectile* fx, float delay);
    void StopWithDelay(Trampoline* fx, float delay);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void CreatePools();
    template <class T>
    void ReturnAllInUse(TorvoPool::Pool<T>& pool, bool reparent);
    template <class T>
    Engine::Routine DelayedStop(Engine::Ref<T> fx, float delay);

    std::vector<Engine::Component*> _returning; // ReturnAllInUse's copy of a pool's list, reused
};

} // namespace Scrumble::Game
