// The physics-step work of a kart: ground detection, falls, driving force, heading and grip.
#include "karts/BunzoController.h"

#include <array>

#include "core/CollisionLayers.h"
#include "core/EventsManager.h"
#include "engine/GameObject.h"
#include "engine/MathUtil.h"
#include "engine/Time.h"
#include "engine/effects/Animator.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "karts/KartMath.h"

namespace Scrumble::Game::Bunzo {

namespace {
constexpr float kShortRayLength = 1.5f; // grounded: drives, steers, gets the hill boost
constexpr float kLongRayLength = 2.5f;  // near the ground: grip and steering, no fall time
// Spheres this close (beyond touching) count as in contact: resting contact leaves a small gap.
constexpr float kContactMargin = 0.3f;
const glm::vec3 kDown{0.f, -1.f, 0.f};
const glm::vec3 kUp{0.f, 1.f, 0.f};
} // namespace

void BunzoController::DoFixedUpdate() {
    // Braked even while the match holds karts still, so that a kart left sliding comes to rest.
    if (_isActive) ApplyHorizontalDrag(Engine::Time::DeltaTime());
    if (!CanMove()) return;
    CheckGround();
    CheckMovement();
}

void BunzoController::CheckGround() {
    const GameplayParams& params = Params();
    const float dt = Engine::Time::DeltaTime();
    const glm::vec3 origin = vehicleModel->Position();

    Engine::RaycastHit shortHit;
    Engine::RaycastHit longHit;
    _isGrounded = Engine::Physics::Raycast(origin, kDown, shortHit, kShortRayLength, CollisionLayers::kGroundMask);
    _nearGround = Engine::Physics::Raycast(origin, kDown, longHit, kLongRayLength, CollisionLayers::kGroundMask);

    const bool jumping = RunningPowerUp(Structs::PowerUpType::Jump);
    const glm::vec3 targetUp = jumping ? kUp : (_nearGround ? longHit.normal : glm::vec3(0.f));
    TiltModel(targetUp, dt * 8.f);

    _onFloor = false;
    if (_nearGround) NoteGround(longHit.collider);
    NoteKartContact();
    if (_boosterModifier > 0.f || currentPowerUp.isActive) _lastBoostTime = Engine::Time::GameTime();
    if (_isGrounded) {
        _fallTimer = 0.f;
        const bool onHill = shortHit.collider && shortHit.collider->gameObject()->Layer() == CollisionLayers::kHillFloor;
        _boosterModifier = onHill ? params.hillBoost : 0.f;
        _onFloor = !onHill;
        if (myRb->UseGravity()) shadowProjector->SetActive(false);
    } else if (_nearGround) {
        _fallTimer = 0.f;
        _boosterModifier = 0.f;
        if (myRb->UseGravity()) shadowProjector->SetActive(false);
    } else if (transform().Position().y <= params.playerFallLimit) {
        Fall();
    } else {
        StopTurboSparks();
        _fallTimer += dt;
        if (_fallTimer >= params.playerFallTimeLimit) {
            _fallTimer = 0.f;
            Fall();
        }
        // The sphere crossed the water surface downwards during this step.
        if (myRb->Position().y <= params.waterHeight && params.waterHeight <= _lastPosition.y) {
            const glm::vec3 kart = transform().Position();
            waterSplashVFX->transform().SetPosition({kart.x, params.waterHeight + 0.1f, kart.z});
            waterSplashVFX->Play();
            EventsManager::CastSoundCue(SoundCue::At(SoundCue::Kind::Splash, kart, bunzoData.BunzoId));
        }
    }

    animator->SetBool("doFly", !_nearGround && !jumping);
}

void BunzoController::NoteKartContact() {
    // Our own sphere is among the overlaps; any other one touches ours.
    std::array<Engine::Collider*, 4> touching{};
    const int count = Engine::Physics::OverlapSphereNonAlloc(myRb->Position(), rigCollider->Radius() + kContactMargin,
                                                             touching, CollisionLayers::kKartSphereMask);
    for (int i = 0; i < count; ++i) {
        if (touching[static_cast<std::size_t>(i)] != rigCollider) {
            _lastContactTime = Engine::Time::GameTime();
            return;
        }
    }
}

void BunzoController::ApplyHorizontalDrag(float dt) {
    if (myRb->IsKinematic()) return;
    glm::vec3 velocity = myRb->Velocity();
    const float kept = 1.f / (1.f + kHorizontalDrag * dt);
    velocity.x *= kept;
    velocity.z *= kept;
    myRb->SetVelocity(velocity);
}

void BunzoController::CheckMovement() {
    const GameplayParams& params = Params();
    const float dt = Engine::Time::DeltaTime();
    const glm::vec3 forward = vehicleModel->Forward();

    if (!_isGrounded) {
        if (autoMove) myRb->AddForce(forward * (MaxSpeedReachable() * 0.5f), Engine::ForceMode::Acceleration);
        if (!RunningPowerUp(Structs::PowerUpType::Jump)) {
            myRb->AddForce(kDown * params.gravity, Engine::ForceMode::Acceleration);
        }
    } else if (autoMove) {
        if (RunningPowerUp(Structs::PowerUpType::SpeedBoost)) {
            myRb->SetVelocity(forward * (MaxSpeedReachable() * params.speedBoost));
        } else {
            const glm::vec3 velocity = myRb->Velocity();
            const bool slow = glm::dot(velocity, velocity) * 1.5f < params.maxSpeed * params.maxSpeed;
            const float factor = (slow && input.Side() == 0) ? params.acceleration : 1.f;
            myRb->AddForce(forward * (factor * MaxSpeedReachable()), Engine::ForceMode::Acceleration);
        }
    }

    transform().SetPosition(myRb->Position());

    // The steering angle is a heading offset that the kart keeps chasing.
    const glm::quat current = transform().Rotation();
    const float yaw = KartMath::Yaw(current);
    const glm::quat target = Engine::EulerToQuat({0.f, yaw + _rotateTarget, 0.f});
    transform().SetRotation(KartMath::Slerp(current, target, dt * params.rotationSpeed));

    // A pushed kart skids for a moment before its wheels grip again, so a shove from the side
    // slides it about as far as one from behind.
    const bool skidding = Engine::Time::GameTime() < _skidUntil;
    if (_nearGround && !skidding) {
        const glm::quat heading = transform().Rotation();
        glm::vec3 local = glm::inverse(heading) * myRb->Velocity();
        local.x *= params.drift / 10.f + 0.9f;
        myRb->SetVelocity(heading * local);
    }

    _lastPosition = transform().Position();
    EventsManager::CastPlayerMoving(bunzoData.BunzoId);
}

} // namespace Scrumble::Game::Bunzo
