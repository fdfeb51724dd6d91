/*
 * Ties each power-up kind to the one shared object that carries out its effect, and finds the
 * manager that holds projectiles and trampolines.
 */
#include "karts/KartPowerUps.h"

#include <utility>

#include "core/MatchState.h"
#include "karts/powerups/GiantPowerUp.h"
#include "karts/powerups/JumpPowerUp.h"
#include "karts/powerups/ProjectilePowerUp.h"
#include "karts/powerups/SpeedBoostPowerUp.h"
#include "karts/powerups/TrampolinePowerUp.h"
#include "powerups/PowerUpManager.h"

namespace Scrumble::Game::Bunzo {

namespace {
// The one behaviour object of a kind: they hold no state, so one serves every kart.
template <class Behaviour>
const KartPowerUp* One() {
    static const Behaviour behaviour;
    return &behaviour;
}
} // namespace

const KartPowerUp* KartPowerUps::Of(Structs::PowerUpType type) {
    using Type = Structs::PowerUpType;
    // The table is filled on the first call and kept, so later calls only walk its rows. A kind
    // without a row falls through to null, which a caller must expect.
    static const std::pair<Type, const KartPowerUp*> kinds[] = {
        {Type::SpeedBoost, One<SpeedBoostPowerUp>()},
        {Type::Giant, One<GiantPowerUp>()},
        {Type::Jump, One<JumpPowerUp>()},
        {Type::Projectile, One<ProjectilePowerUp>()},
        {Type::Trampoline, One<TrampolinePowerUp>()},
    };
    for (const auto& [kind, behaviour] : kinds)
        if (kind == type) return behaviour;
    return nullptr;
}

PowerUpManager* KartPowerUps::Manager() {
    const MatchState* director = MatchState::current;
    // The director's manager wins when both exist; without a current match, or with its manager
    // unset, the scene's instance is returned.
    if (director && director->powerUpManager) return director->powerUpManager;
    return PowerUpManager::instance;
}

} // namespace Scrumble::Game::Bunzo
