/*
 * Applies and undoes the giant state on a kart it is handed; the class itself keeps nothing
 * between calls. Start and End both work from the shared tuning parameters, so End can restore the
 * normal sizes without any value saved by Start.
 */
#include "karts/powerups/GiantPowerUp.h"

#include "core/EventsManager.h"
#include "core/SoundCue.h"
#include "engine/GameObject.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/SphereCollider.h"
#include "karts/BunzoController.h"
#include "karts/KartMath.h"

namespace Scrumble::Game::Bunzo {

void GiantPowerUp::Start(BunzoController& kart) const {
    const GameplayParams& params = BunzoController::Params();
    kart.bumper->gameObject()->SetActive(false);
    kart.rigCollider->SetRadius(params.giantSize * params.bunzoRigRadius);
    kart.bunzoTrigger->SetRadius(params.giantSize * params.bunzoTriggerRadius);
    // Lowers the model relative to where it is now: with bunzoYValue 0.5, a model at y -0.5 goes
    // to -1.
    kart.vehicleModel->SetLocalPosition(kart.vehicleModel->LocalPosition() + glm::vec3(0.f, -params.bunzoYValue, 0.f));
    kart.ScaleModelTo(glm::vec3(params.bunzoScaleValue * params.giantSize), true);
    kart.giantVFX->Play();
}

void GiantPowerUp::End(BunzoController& kart) const {
    const GameplayParams& params = BunzoController::Params();
    kart.bumper->gameObject()->SetActive(true);
    // Written outright, not added back, so any offset built up since Start is dropped.
    kart.vehicleModel->SetLocalPosition({0.f, -params.bunzoYValue, 0.f});
    kart.rigCollider->SetRadius(params.bunzoRigRadius);
    kart.bunzoTrigger->SetRadius(params.bunzoTriggerRadius);
    kart.ScaleModelTo(glm::vec3(params.bunzoScaleValue), false);
}

void GiantPowerUp::TouchKart(BunzoController& kart, BunzoController& other) const {
    const GameplayParams& params = BunzoController::Params();
    // Only the direction is kept, so the distance between the two centres does not change the
    // shove's strength.
    const glm::vec3 away = KartMath::SafeNormalize(other.transform().Position() - kart.transform().Position());
    other.ShoveBy(away * (params.pushForce * params.giantExtraPush), kart.bunzoData.BunzoId);
    EventsManager::CastSoundCue(
        SoundCue::At(SoundCue::Kind::GiantShove, kart.transform().Position(), kart.bunzoData.BunzoId));
}

} // namespace Scrumble::Game::Bunzo
