// The power-up slots of a kart: picking up boxes, holding, using, timing and ending a power-up,
// and the giant kart's shove.
#include "karts/BunzoController.h"

#include "core/CollisionLayers.h"
#include "core/EventsManager.h"
#include "core/MatchState.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include <iterator>
#include "engine/Time.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/TrailRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/tween/Tweens.h"
#include "karts/KartMath.h"
#include "powerups/PowerUpBox.h"
#include "powerups/PowerUpManager.h"
#include "powerups/Projectile.h"
#include "powerups/Trampoline.h"

namespace Scrumble::Game::Bunzo {

namespace {
constexpr float kJumpRiseSeconds = 1.f;
constexpr float kTrampolineRay = 10.f;
constexpr float kTrampolineLift = 0.1f; // above the floor, along its normal
const glm::vec3 kUp{0.f, 1.f, 0.f};

PowerUpManager* Manager() {
    const MatchState* director = MatchState::current;
    if (director && director->powerUpManager) return director->powerUpManager;
    return PowerUpManager::instance;
}

bool InTutorial() {
    return MatchState::current && MatchState::current->GameState() == Structs::GameState::Tutorial;
}
} // namespace

void BunzoController::OnTriggerEnter(Engine::Collider* other) {
    Engine::GameObject& object = *other->gameObject();
    if (object.CompareTag(PowerUpBox::kTag)) {
        // The box is used up whether or not this kart can take what it gives.
        if (PowerUpBox* box = object.GetComponent<PowerUpBox>()) box->UseBox();
        if (currentPowerUp.powerUpType != Structs::PowerUpType::None) return;
        GetPowerUp(InTutorial() ? Structs::PowerUpType::Giant : Params().currentPowerUpInBox);
        EventsManager::CastPlayerGetPowerUp(bunzoData.BunzoId);
    } else if (RunningPowerUp(Structs::PowerUpType::Giant) && object.Layer() == CollisionLayers::kKart) {
        BunzoController* target = object.GetComponent<BunzoController>();
        if (!target || target == this) return;
        const GameplayParams& params = Params();
        const glm::vec3 away = KartMath::SafeNormalize(target->transform().Position() - transform().Position());
        target->PushBunzo(away * (params.pushForce * params.giantExtraPush));
        EventsManager::CastSoundCue(SoundCue::At(SoundCue::Kind::GiantShove, transform().Position(), bunzoData.BunzoId));
    }
}

void BunzoController::GetPowerUp(Structs::PowerUpType powerUpType) {
    if (powerUpType == Structs::PowerUpType::Random) {
        constexpr auto kinds = static_cast<std::int32_t>(std::size(Structs::kPowerUpKinds));
        powerUpType = Structs::kPowerUpKinds[Engine::Random::Global().Range(0, kinds)];
    }
    currentPowerUp.powerUpType = powerUpType;
}

void BunzoController::CheckPowerUps() {
    if (input.usePowerUp) {
        UsePowerUp();
        input.usePowerUp = false;
    }
    if (!currentPowerUp.isActive) return;
    // Counted from the frame of activation, so a power-up of duration 0 ends right where it started.
    currentPowerUp.timeRemaining -= Engine::Time::DeltaTime();
    if (currentPowerUp.timeRemaining <= 0.f) {
        EndPowerUp(currentPowerUp.powerUpType);
        currentPowerUp.Desactivate();
        GetPowerUp(Structs::PowerUpType::None);
    }
}

void BunzoController::UsePowerUp() {
    const Structs::PowerUpType type = currentPowerUp.powerUpType;
    if (type == Structs::PowerUpType::None || currentPowerUp.isActive) return;
    currentPowerUp.Activate();
    EventsManager::CastSoundCue(
        SoundCue::At(SoundCue::Kind::PowerUpStart, transform().Position(), static_cast<std::int32_t>(type)));
    switch (type) {
    case Structs::PowerUpType::SpeedBoost: StartSpeedBoost(); break;
    case Structs::PowerUpType::Giant: StartGiant(); break;
    case Structs::PowerUpType::Jump: StartJump(); break;
    case Structs::PowerUpType::Projectile: FireProjectile(); break;
    case Structs::PowerUpType::Trampoline: DropTrampoline(); break;
    default: break;
    }
    EventsManager::CastPlayerUsePowerUp(bunzoData.BunzoId);
}

void BunzoController::StartSpeedBoost() {
    // The drive itself is CheckMovement's: grounded, it holds the boosted speed every step.
    speedBoostVFX->Play();
    speedBoostTrail->emitting = true;
}

void BunzoController::StartGiant() {
    const GameplayParams& params = Params();
    bumper->gameObject()->SetActive(false);
    rigCollider->SetRadius(params.giantSize * params.bunzoRigRadius);
    bunzoTrigger->SetRadius(params.giantSize * params.bunzoTriggerRadius);
    vehicleModel->SetLocalPosition(vehicleModel->LocalPosition() + glm::vec3(0.f, -params.bunzoYValue, 0.f));
    StartScaleRoutine(glm::vec3(params.bunzoScaleValue * params.giantSize), true);
    giantVFX->Play();
}

void BunzoController::StartJump() {
    // Hovers: no engine gravity, and CheckMovement adds no extra gravity while Jump runs.
    myRb->SetUseGravity(false);
    Engine::Transform& sphere = myRb->transform();
    _jumpTween.Kill(false);
    _jumpTween = Engine::Tweens::LocalMoveY(&sphere, sphere.LocalPosition().y + Params().jumpHeight, kJumpRiseSeconds)
                     .SetEase(Engine::Ease::InOutSine);
    jumpVFX->transform().SetPosition(vehicleModel->Position());
    jumpVFX->Play();
    wingsVFX->Play();
    shadowProjector->SetActive(true);
}

void BunzoController::FireProjectile() {
    PowerUpManager* manager = Manager();
    if (!manager) return;
    const glm::vec3 place = transform().Position() + transform().Forward() * kProjectileAhead;
    Projectile* projectile = manager->PlayProjectile(place, transform().Rotation());
    projectile->Setup(vehicleModel->Forward());
    shootVFX->Play();
}

void BunzoController::DropTrampoline() {
    PowerUpManager* manager = Manager();
    if (!manager) return;
    const glm::vec3 origin = transform().Position() - transform().Forward() * kTrampolineBehind;
    Engine::RaycastHit hit;
    // No floor below the drop point: the power-up still counts as used.
    if (!Engine::Physics::Raycast(origin, {0.f, -1.f, 0.f}, hit, kTrampolineRay, CollisionLayers::kGroundMask)) return;
    const glm::vec3 normal = KartMath::SafeNormalize(hit.normal);
    Trampoline* trampoline = manager->PlayTrampoline(hit.point + normal * kTrampolineLift, glm::quat(1.f, 0.f, 0.f, 0.f));
    trampoline->Setup();
    // It rides the tile it stands on, and sinks with it when the tile crumbles.
    if (hit.collider) trampoline->transform().SetParent(&hit.collider->transform(), true);
    trampoline->transform().SetRotation(KartMath::FromToRotation(kUp, normal));
}

void BunzoController::EndPowerUp(Structs::PowerUpType powerUpType) {
    const GameplayParams& params = Params();
    switch (powerUpType) {
    case Structs::PowerUpType::Jump:
        // The kart drops; a rise still under way (duration under a second) plays on.
        myRb->SetUseGravity(true);
        break;
    case Structs::PowerUpType::Giant:
        bumper->gameObject()->SetActive(true);
        vehicleModel->SetLocalPosition({0.f, -params.bunzoYValue, 0.f});
        rigCollider->SetRadius(params.bunzoRigRadius);
        bunzoTrigger->SetRadius(params.bunzoTriggerRadius);
        StartScaleRoutine(glm::vec3(params.bunzoScaleValue), false);
        break;
    case Structs::PowerUpType::SpeedBoost:
        speedBoostVFX->Stop();
        speedBoostTrail->emitting = false;
        break;
    default: break; // a fired projectile or a placed trampoline stays in the world
    }
}

void BunzoController::StartScaleRoutine(const glm::vec3& endScale, bool growing) {
    StopRoutine(_scaleRoutine);
    _scaleRoutine = StartRoutine(ScaleModel(vehicleModel->LocalScale(), endScale, growing));
}

Engine::Routine BunzoController::ScaleModel(glm::vec3 startScale, glm::vec3 endScale, bool growing) {
    float t = 0.f;
    while (t < kScaleSeconds) {
        if (growing && !RunningPowerUp(Structs::PowerUpType::Giant)) co_return;
        const float k = glm::clamp(Engine::Evaluate(growCurve, t / kScaleSeconds), 0.f, 1.f);
        vehicleModel->SetLocalScale(glm::mix(startScale, endScale, k));
        t += Engine::Time::DeltaTime();
        co_await Engine::WaitEndOfFrame();
    }
    vehicleModel->SetLocalScale(endScale);
}

} // namespace Scrumble::Game::Bunzo
