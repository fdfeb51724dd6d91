#include "karts/powerups/TrampolinePowerUp.h"

#include "core/CollisionLayers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "karts/BunzoController.h"
#include "karts/KartMath.h"
#include "karts/KartPowerUps.h"
#include "powerups/PowerUpManager.h"
#include "powerups/Trampoline.h"

namespace Scrumble::Game::Bunzo {

namespace {
constexpr float kRay = 10.f;   // how far below the drop point floor is looked for
constexpr float kLift = 0.1f;  // above the floor, along its normal
const glm::vec3 kUp{0.f, 1.f, 0.f};
} // namespace

void TrampolinePowerUp::Start(BunzoController& kart) const {
    PowerUpManager* manager = KartPowerUps::Manager();
    if (!manager) return;
    const Engine::Transform& at = kart.transform();
    const glm::vec3 origin = at.Position() - at.Forward() * BunzoController::kTrampolineBehind;
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(origin, {0.f, -1.f, 0.f}, hit, kRay, CollisionLayers::kGroundMask)) return;
    const glm::vec3 normal = KartMath::SafeNormalize(hit.normal);
    Trampoline* trampoline = manager->PlayTrampoline(hit.point + normal * kLift, glm::quat(1.f, 0.f, 0.f, 0.f));
    trampoline->Setup();
    // It rides the tile it stands on, and sinks with it when the tile crumbles.
    if (hit.collider) trampoline->transform().SetParent(&hit.collider->transform(), true);
    trampoline->transform().SetRotation(KartMath::FromToRotation(kUp, normal));
}

} // namespace Scrumble::Game::Bunzo
