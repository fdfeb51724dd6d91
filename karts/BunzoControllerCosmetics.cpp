// The frame work of a kart: steering target, dash charge and release, and the cosmetics.
#include "karts/BunzoController.h"

#include <cmath>

#include "core/MatchState.h"
#include "engine/GameObject.h"
#include "engine/MathUtil.h"
#include "engine/Time.h"
#include "engine/effects/Animator.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/TrailRenderer.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "karts/KartMath.h"

namespace Scrumble::Game::Bunzo {

// The canvas turns even while the kart may not move. Power-ups come before the components because
// CheckComponents asks whether Jump is running.
void BunzoController::DoUpdate() {
    FaceCanvasToCamera();
    if (CanMove()) {
        CheckPowerUps();
        CheckComponents();
    }
}

void BunzoController::FaceCanvasToCamera() {
    const Engine::Camera* camera = MatchState::current ? MatchState::current->MainCamera() : nullptr;
    if (camera) canvas->LookAt(camera->transform().Position());
}

void BunzoController::SetInput(BunzoControllerInput newInput) {
    // The dash follows the side steered to: a stick wavering within one side keeps its charge.
    const std::int32_t old = input.Side();
    input = newInput;
    _lastInput = old;
    if (newInput.Side() == old) return;
    if (!Params().enableDash) return;
    if (newInput.Side() == 0 && _driftTimer >= Params().driftBoostTime && _nearGround) {
        myRb->SetVelocity(vehicleModel->Forward() * MaxSpeedReachable());
        _lastBoostTime = Engine::Time::GameTime();
        turboExplosion->Play();
    }
    _driftTimer = 0.f;
    StopTurboSparks();
}

void BunzoController::CheckComponents() {
    const GameplayParams& params = Params();
    const float dt = Engine::Time::DeltaTime();

    if (_nearGround || params.steerInAir || RunningPowerUp(Structs::PowerUpType::Jump)) {
        _rotate = params.steering * input.direction;
        if (input.Side() != 0 && params.enableDash) {
            _driftTimer += dt;
            if (!turboSparksLeft->IsPlaying() && _driftTimer >= params.driftBoostTime) {
                turboSparksLeft->Play();
                turboSparksRight->Play();
            }
        }
    }
    _rotateTarget = KartMath::Lerp(_rotateTarget, _rotate, dt * 4.f);
    _rotate = 0.f;

    const glm::vec3 velocity = myRb->Velocity();
    const float speed = glm::length(velocity);
    _lastInputSmooth = KartMath::SmoothStep(_lastInputSmooth, input.direction, dt * 10.f);
    animator->SetFloat("speed", speed * 1.5f / params.maxSpeed);
    animator->SetFloat("turn", _lastInputSmooth);

    const glm::quat wheelTurn = Engine::EulerToQuat({0.f, _rotateTarget / 3.f, 0.f});
    if (wheelFrontLeft) wheelFrontLeft->SetLocalRotation(wheelTurn);
    if (wheelFrontRight) wheelFrontRight->SetLocalRotation(wheelTurn);

    // A backward lean that grows with top speed, and a roll into the turn.
    const glm::quat lean = Engine::EulerToQuat({MaxSpeedReachable() * 0.25f, 0.f, _rotateTarget / 6.f});
    body->SetLocalRotation(KartMath::Slerp(body->LocalRotation(), lean, dt * 4.f));

    container->SetLocalPosition(_containerBase);
    const glm::quat containerTurn = Engine::EulerToQuat({0.f, _rotateTarget * 0.125f, 0.f});
    container->SetLocalRotation(KartMath::Slerp(container->LocalRotation(), containerTurn, dt * 10.f));

    glm::vec3 smokePlace = smoke->transform().LocalPosition();
    smokePlace.x = _rotateTarget / -100.f;
    smoke->transform().SetLocalPosition(smokePlace);

    // Sliding: the velocity points more than 30 degrees away from where the kart faces.
    const glm::vec3 forward = vehicleModel->Forward();
    bool sliding = false;
    if (speed > 1e-4f) {
        const float cosine = glm::dot(velocity / speed, KartMath::SafeNormalize(forward));
        sliding = cosine < std::cos(glm::radians(30.f));
    }
    SetSmokeEmission(_isGrounded && speed > params.maxSpeed * 0.25f && (sliding || params.alwaysSmoke));
}

void BunzoController::SetSmokeEmission(bool enabled) {
    // Setup stops the smoke, and a stopped effect ignores its emission switch: play it again.
    if (enabled && !smoke->IsPlaying()) smoke->Play();
    smoke->EnableEmission(enabled);
    // The skid trails follow the smoke switch, and either may be absent.
    if (trailLeft) trailLeft->emitting = enabled;
    if (trailRight) trailRight->emitting = enabled;
}

} // namespace Scrumble::Game::Bunzo
