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

const KartPowerUp* KartPowerUps::Of(Structs::PowerUpType type) {
    static const SpeedBoostPowerUp speedBoost;
    static const GiantPowerUp giant;
    static const JumpPowerUp jump;
    static const ProjectilePowerUp projectile;
    static const TrampolinePowerUp trampoline;
    static const std::pair<Structs::PowerUpType, const KartPowerUp*> kinds[] = {
        {Structs::PowerUpType::SpeedBoost, &speedBoost}, {Structs::PowerUpType::Giant, &giant},
        {Structs::PowerUpType::Jump, &jump},             {Structs::PowerUpType::Projectile, &projectile},
        {Structs::PowerUpType::Trampoline, &trampoline},
    };
    for (const auto& [kind, behaviour] : kinds)
        if (kind == type) return behaviour;
    return nullptr;
}

PowerUpManager* KartPowerUps::Manager() {
    const MatchState* director = MatchState::current;
    if (director && director->powerUpManager) return director->powerUpManager;
    return PowerUpManager::instance;
}

} // namespace Scrumble::Game::Bunzo
