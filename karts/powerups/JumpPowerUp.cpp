#include "karts/powerups/JumpPowerUp.h"

#include "engine/GameObject.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "karts/BunzoController.h"

namespace Scrumble::Game::Bunzo {

namespace {
constexpr float kRiseSeconds = 1.f;
}

void JumpPowerUp::Start(BunzoController& kart) const {
    // Hovers: no engine gravity, and the kart's drive adds no extra gravity while Jump runs.
    kart.myRb->SetUseGravity(false);
    kart.RiseBy(BunzoController::Params().jumpHeight, kRiseSeconds);
    kart.jumpVFX->transform().SetPosition(kart.vehicleModel->Position());
    kart.jumpVFX->Play();
    kart.wingsVFX->Play();
    kart.shadowProjector->SetActive(true);
}

void JumpPowerUp::End(BunzoController& kart) const {
    // The kart drops; a rise still under way (a duration under a second) plays on.
    kart.myRb->SetUseGravity(true);
}

} // namespace Scrumble::Game::Bunzo
