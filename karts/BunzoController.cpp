// Set-up, placement, pushes and the hub subscriptions of a kart.
#include "karts/BunzoController.h"


#include <algorithm>

#include <fmt/format.h>

#include "core/CollisionLayers.h"
#include "core/EventsManager.h"
#include "core/GameTick.h"
#include "core/MatchState.h"
#include "core/GameInfoManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/effects/Animator.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/TrailRenderer.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "arena/StageNode.h"
#include "engine/physics/Collider.h"
#include "karts/KartMath.h"

namespace Scrumble::Game::Bunzo {

const GameplayParams& BunzoController::Params() { return GameInfoManager::instance->gameplayParams; }

// Needs both a Setup and a current match; with no match state the answer is false, so callers need
// no null check of their own.
bool BunzoController::CanMove() const {
    if (!_isActive || !MatchState::current) return false;
    const Structs::GameState state = MatchState::current->GameState();
    return state == Structs::GameState::Game || state == Structs::GameState::Tutorial;
}

float BunzoController::MaxSpeedReachable() const { return Params().maxSpeed + _boosterModifier; }

void BunzoController::OnEnable() {
    _enabled.push_back(this);
    GameTick::Register(TickPhase::Karts, this, &BunzoController::DoUpdate);
    GameTick::Register(TickPhase::KartMotion, this, &BunzoController::DoFixedUpdate);
}

// Each Unregister must name the same phase and method as its Register in OnEnable. The erase drops
// the raw pointer from the shared list and keeps the other karts in order.
void BunzoController::OnDisable() {
    std::erase(_enabled, this);
    GameTick::Unregister(TickPhase::Karts, this, &BunzoController::DoUpdate);
    GameTick::Unregister(TickPhase::KartMotion, this, &BunzoController::DoFixedUpdate);
}

// Needs a non-null spawn and the template parts already wired, as nearly all are used unchecked;
// only the two skid trails may be null.
void BunzoController::Setup(Engine::Transform* initialPosition) {
    _nearGround = false;
    _lastInput = 0;
    _isActive = true;
    _isGrounded = false;
    _fallTimer = 0.f;
    _rotate = 0.f;
    _driftTimer = 0.f;
    input = BunzoControllerInput::None;

    animator->SetFloat("speed", 0.f);
    animator->SetFloat("turn", 0.f);
    animator->SetBool("doFly", false);

    _checkPointPos = initialPosition->Position();
    _checkPointRot = initialPosition->Rotation();
    SetPosition(_checkPointPos, _checkPointRot);

    // CheckComponents writes this base back to the container every frame, so a repeated Setup
    // reads the same resting place again.
    _containerBase = container->LocalPosition();

    gameObject()->SetActive(true);
    bumper->gameObject()->SetActive(true);
    shadowProjector->SetActive(false);

    currentPowerUp = PlayerPowerUps(false);
    _fallCause = FallCause::Self;
    _lastHit = FallCause::Self;
    // Times of -1e9 lie so far back that the "within the last seconds" tests on game time fail
    // from the first frame: at time 0 the last hit is a billion seconds old.
    _lastHitTime = -1e9;
    _skidUntil = -1e9;
    _groundTile.Reset();
    _groundCollider = nullptr;
    _lastGroundTime = -1e9;
    _lastContactTime = -1e9;
    _lastBoostTime = -1e9;
    _onFloor = false;
    // A kart that fell during a jump stopped ticking with its gravity off and
    // its rise still running; placing it again gives it back its weight.
    _jumpTween.Kill(false);
    myRb->SetUseGravity(true);

    StopTurboSparks();
    smoke->Stop();
    smoke->Clear();
    speedBoostVFX->Stop();
    speedBoostTrail->emitting = false;
    if (trailRight) trailRight->emitting = false;
    if (trailLeft) trailLeft->emitting = false;
}

void BunzoController::Respawn(Engine::Transform* checkpoint) {
    gameObject()->SetActive(true);
    SetPosition(checkpoint->Position(), checkpoint->Rotation());
    EventsManager::CastSoundCue(SoundCue::At(SoundCue::Kind::Respawn, checkpoint->Position(), bunzoData.BunzoId));
}

// Sphere and kart object are siblings, so both have to be moved here; placing one alone would
// leave the other behind until the next physics step.
void BunzoController::SetPosition(const glm::vec3& position, const glm::quat& rotation) {
    const GameplayParams& params = Params();
    rigCollider->SetRadius(params.bunzoRigRadius);
    bunzoTrigger->SetRadius(params.bunzoTriggerRadius);

    vehicleModel->SetLocalScale(glm::vec3(params.bunzoScaleValue));
    vehicleModel->SetLocalPosition({0.f, -params.bunzoYValue, 0.f});

    // Settle the model's tilt on whatever floor lies below the new place.
    Engine::RaycastHit hit;
    const glm::vec3 origin = vehicleModel->Position() + glm::vec3(0.f, 5.f, 0.f);
    const bool found = Engine::Physics::Raycast(origin, {0.f, -1.f, 0.f}, hit, 10.f, CollisionLayers::kGroundMask);
    TiltModel(found ? hit.normal : glm::vec3(0.f), Engine::Time::DeltaTime() * 8.f);

    myRb->SetVelocity(glm::vec3(0.f));
    myRb->SetPosition(position);
    // Fall froze the sphere by making it kinematic; this lets physics move it again after a Setup
    // or Respawn.
    myRb->SetKinematic(false);

    transform().SetPosition(position);
    transform().SetRotation(rotation);
}

// The yaw is applied first and the tilt on top, so the heading comes from the kart object and the
// model's old yaw is dropped. On level floor, with up at (0, 1, 0), the tilt is no rotation and
// only the yaw remains.
void BunzoController::TiltModel(const glm::vec3& targetUp, float t) {
    const glm::vec3 up = KartMath::Lerp(vehicleModel->Up(), targetUp, t);
    const glm::vec3 worldUp(0.f, 1.f, 0.f);
    const float yaw = KartMath::Yaw(transform().Rotation());
    vehicleModel->SetRotation(KartMath::FromToRotation(worldUp, up) * glm::angleAxis(glm::radians(yaw), worldUp));
}

// The force is used directly as the new velocity, not added to the old one. While a power-up runs
// nothing is recorded either, so a later fall is not put down to this push.
void BunzoController::PushBunzo(const glm::vec3& pushForce, PushSource source) {
    if (currentPowerUp.isActive) return;
    myRb->SetVelocity(pushForce);
    _lastHit = source == PushSource::Projectile   ? FallCause::Projectile
               : source == PushSource::Trampoline ? FallCause::Trampoline
                                                  : FallCause::Push;
    _lastHitTime = Engine::Time::GameTime();
    // The strength also decides the skid below: a recoil of 0.3 pushForce stays under the 0.5
    // limit, while a full shove at 10.0 s skids until 10.6 s.
    _lastHitStrength = glm::length(pushForce);
    // A real shove makes the kart skid; the light kick back a bumping kart gets does not.
    if (skidsWhenShoved && glm::length(pushForce) >= 0.5f * Params().pushForce) _skidUntil = _lastHitTime + kShoveSkidSeconds;
}

// The comparisons are strict: after a hit at 10.0 s the answer is still false at 11.5 s and can
// turn true only later.
bool BunzoController::CruisingOnFlatFloor() const {
    const double now = Engine::Time::GameTime();
    return _onFloor && !currentPowerUp.isActive && now - _lastBoostTime > 1.5 && now - _lastHitTime > 1.5;
}

// The order sets the priority: a recent hit wins over kart contact, and contact over a crumbled
// tile.
FallCause BunzoController::CauseOfFall() const {
    const double now = Engine::Time::GameTime();
    // A kart can hang on a tile's rim, or fly, for a while before it counts as fallen: the hit
    // that sent it there counts from the moment it lost the floor, not from the fall.
    const double lostFloor = std::min(now, _lastGroundTime);
    // A hit taken in the air counts too: floor lost at 20.0 s and a hit at 20.4 s give -0.4, which
    // passes. A kart that had neither ground nor hit since Setup gives 0 and gets the Self that
    // Setup stored.
    if (lostFloor - _lastHitTime <= kHitSeconds) return _lastHit;
    // Riding on another kart, or carried by one, ends in the water as surely as a shove does.
    if (lostFloor - _lastContactTime <= kHitSeconds) return FallCause::Push;
    const StageNode* tile = _groundTile.Get();
    // The tile must be disabled and the ground lost recently; an old tile reference alone does not
    // blame the tile.
    if (tile && !tile->isEnabled && now - _lastGroundTime <= kCrumbleSeconds + 0.5) return FallCause::Crumble;
    return FallCause::Self;
}

// The time is refreshed even for a null or unchanged collider; the early return only spares the
// component lookup. Ground without a StageNode leaves the earlier tile in place.
void BunzoController::NoteGround(const Engine::Collider* ground) {
    _lastGroundTime = Engine::Time::GameTime();
    if (!ground || ground == _groundCollider) return;
    _groundCollider = ground; // compared only, never read: the tile reference below is the safe one
    StageNode* tile = ground->gameObject()->GetComponent<StageNode>();
    if (tile && tile != _groundTile.Get()) _groundTile = tile;
}

void BunzoController::Fall() {
    // Settled before the event below, so that listeners asking LastFallCause get this fall's
    // cause.
    _fallCause = CauseOfFall();
    if (Engine::Log::Level() <= Engine::LogLevel::Debug) {
        const glm::vec3 at = transform().Position();
        Engine::Log::Debug(fmt::format("kart {} fell: {}, {:.2f} s after its last hit of {:.1f}, at ({:.1f}, {:.1f}, "
                                       "{:.1f})",
                                       bunzoData.BunzoId, FallCauseName(_fallCause),
                                       Engine::Time::GameTime() - _lastHitTime, _lastHitStrength, at.x, at.y, at.z));
    }
    // Switching off and freezing come before the event: a listener that respawned the kart at once
    // would otherwise have its work undone by these two lines. The sphere needs its own freeze
    // because it is no child of the kart object.
    gameObject()->SetActive(false);
    myRb->SetKinematic(true);
    EventsManager::CastPlayerFall(bunzoData.BunzoId);
}

void BunzoController::StopTurboSparks() {
    turboSparksLeft->Stop();
    turboSparksRight->Stop();
}

// Every part pointer of the kart template has to be listed here; one left out would keep a cloned
// kart pointing at the template's part. Add a line for each new part.
void BunzoController::RemapReferences(const Engine::CloneMap& map) {
    map.Remap(canvas);
    map.Remap(arrow);
    map.Remap(render);
    map.Remap(animator);
    map.Remap(myRb);
    map.Remap(rigCollider);
    map.Remap(bunzoTrigger);
    map.Remap(vehicleModel);
    map.Remap(container);
    map.Remap(bumper);
    map.Remap(body);
    map.Remap(wheelFrontLeft);
    map.Remap(wheelFrontRight);
    map.Remap(trailLeft);
    map.Remap(trailRight);
    map.Remap(speedBoostTrail);
    map.Remap(smoke);
    map.Remap(waterSplashVFX);
    map.Remap(turboSparksLeft);
    map.Remap(turboSparksRight);
    map.Remap(turboExplosion);
    map.Remap(speedBoostVFX);
    map.Remap(wingsVFX);
    map.Remap(jumpVFX);
    map.Remap(giantVFX);
    map.Remap(shootVFX);
    map.Remap(shadowProjector);
}

} // namespace Scrumble::Game::Bunzo
