#pragma once
// ---------------------------------------------------------------------------
// BunzoController: the component that makes one kart drive — the player's
// (PlayerController) and every computer kart (BunzoAIController) alike.
//
// Whoever drives hands the kart a BunzoControllerInput (a direction from -1
// to +1 and a power-up request); the kart turns it into motion of a physics
// sphere that is a sibling of the kart object, not its child: every physics
// step the kart object is moved to the sphere, so that a fallen kart can be
// switched off while its sphere is frozen separately.
//
// Per fixed step, in the game's tick list (registered while enabled):
//   KartMotion  ground rays and tilt, falls, driving force, heading, grip
//   Karts       steering target, dash charge, cosmetics, power-up timing
// The brains decide between the two (TickPhase says why).
// Karts move only while the match state is Game or Tutorial (CanMove); until
// the first Setup they never move.
//
// Every physics step raises OnPlayerMoving(BunzoId); a fall raises
// OnPlayerFall(BunzoId) once and switches the kart object off until the next
// Setup or Respawn. All tuning comes from GameInfoManager's GameplayParams.
//
// The power-up state lives here as data (PlayerPowerUps); picking up boxes
// and using power-ups fill the virtual slots GetPowerUp, CheckPowerUps and
// UsePowerUp (BunzoControllerPowerUps.cpp); what each kind does to the kart
// is its own KartPowerUp, found through KartPowerUps.
// ---------------------------------------------------------------------------
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/GameplayParams.h"
#include "engine/Component.h"
#include "engine/EngineForward.h"
#include "engine/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "karts/BunzoControllerInput.h"
#include "karts/BunzoData.h"
#include "karts/FallCause.h"
#include "karts/PlayerPowerUps.h"
#include "powerups/IPushableKart.h"

namespace Scrumble::Game {
class StageNode;
}

namespace Scrumble::Game::Bunzo {

class BunzoController : public Engine::Behaviour<BunzoController>, public IPushableKart {
public:
    // Linear drag on the sphere's horizontal velocity only, every physics step while the kart is
    // set up: the drive (maxSpeed per second squared) less the floor's friction (about 2.9) balances
    // it at 94 % of maxSpeed with the shipped tuning, and a fall is never braked. The shove table
    // in GameplayParams.json's comment is measured with it.
    static constexpr float kHorizontalDrag = 0.78f;
    // Seconds after a shove (at least half of pushForce) during which the kart's sideways grip is off.
    static constexpr float kShoveSkidSeconds = 0.6f;

    BunzoData bunzoData;    // who drives; set by the kart's creator before Setup
    bool autoMove = false;  // drive forward by itself; without it the kart gets no driving force on the ground
    bool skidsWhenShoved = true; // off for the tutorial's practice karts: a lesson's shove leaves them in their yard

    // Parts of the kart template.
    Engine::Transform* canvas = nullptr;           // world-space canvas above the kart, turned to the game camera
    Engine::GameObject* arrow = nullptr;           // pointer the tutorial shows
    Engine::MeshRenderer* render = nullptr;        // the kart's skin renderer
    Engine::Animator* animator = nullptr;          // "speed", "turn", "doFly"
    Engine::Rigidbody* myRb = nullptr;             // the physics sphere that moves
    Engine::SphereCollider* rigCollider = nullptr; // the sphere's solid collider
    Engine::SphereCollider* bunzoTrigger = nullptr; // the kart's trigger sphere, layer 11
    Engine::Transform* vehicleModel = nullptr;     // the visible kart; forward is the driving direction
    Engine::Transform* container = nullptr;        // yawed slightly into turns
    Engine::Transform* bumper = nullptr;           // switching its object off switches bumping off
    Engine::Transform* body = nullptr;             // leaned into turns
    Engine::Transform* wheelFrontLeft = nullptr;   // optional
    Engine::Transform* wheelFrontRight = nullptr;  // optional
    Engine::TrailRenderer* trailLeft = nullptr;    // optional skid trail
    Engine::TrailRenderer* trailRight = nullptr;   // optional skid trail
    Engine::TrailRenderer* speedBoostTrail = nullptr;
    Engine::ParticleSystem* smoke = nullptr;
    Engine::ParticleSystem* waterSplashVFX = nullptr;
    Engine::ParticleSystem* turboSparksLeft = nullptr;
    Engine::ParticleSystem* turboSparksRight = nullptr;
    Engine::ParticleSystem* turboExplosion = nullptr;
    Engine::ParticleSystem* speedBoostVFX = nullptr;
    Engine::ParticleSystem* wingsVFX = nullptr;
    Engine::ParticleSystem* jumpVFX = nullptr;
    Engine::ParticleSystem* giantVFX = nullptr;
    Engine::ParticleSystem* shootVFX = nullptr;
    Engine::GameObject* shadowProjector = nullptr; // ground shadow, shown only while flying from a jump
    Engine::Ease growCurve = Engine::Ease::OutBack; // giant grow and shrink

    // Prepares the kart for a match at the spawn's world position and rotation and lets it move.
    virtual void Setup(Engine::Transform* initialPosition);
    // Stores the input; releasing a charged turn near the ground fires the dash.
    virtual void SetInput(BunzoControllerInput newInput);
    // Switches the kart object back on at the checkpoint; timers, input and power-up are kept.
    void Respawn(Engine::Transform* checkpoint);
    // Replaces the sphere's velocity, unless a power-up runs; `source` is what a fall soon after
    // is put down to (a shove by a kart, a projectile or a trampoline).
    void PushBunzo(const glm::vec3& pushForce, PushSource source = PushSource::Kart) override;
    // On floor (not a hill) with no power-up running, and neither a push, a dash nor a hill in
    // the last second and a half: the kart moves by its own drive alone.
    bool CruisingOnFlatFloor() const;
    // Why the kart last fell (Self before any fall).
    FallCause LastFallCause() const { return _fallCause; }

    const BunzoControllerInput& Input() const { return input; }
    PlayerPowerUps& CurrentPowerUp() { return currentPowerUp; }
    const PlayerPowerUps& CurrentPowerUp() const { return currentPowerUp; }
    // The karts enabled now, in the order they were enabled (the soundscape follows them).
    static const std::vector<BunzoController*>& Enabled() { return _enabled; }
    // Set up, and the match state lets karts move.
    bool CanMove() const;

    // What a power-up (KartPowerUp) may do to the kart beyond its public parts.
    // Grows or shrinks the model to endScale along growCurve, replacing a change under way.
    void ScaleModelTo(const glm::vec3& endScale, bool growing);
    // Eases the physics sphere up by height over the given seconds, replacing a rise under way.
    void RiseBy(float height, float seconds);
    // The match's tuning (GameInfoManager's GameplayParams).
    static const GameplayParams& Params();

    // Read by tests and tools; the kart's own logic keeps them.
    bool IsGrounded() const { return _isGrounded; }
    bool IsNearGround() const { return _nearGround; }
    float FallTimer() const { return _fallTimer; }
    float DriftTimer() const { return _driftTimer; }
    float RotateTarget() const { return _rotateTarget; }

    void OnEnable() override;
    void OnDisable() override;
    // Pick-up of boxes, and the giant kart's shove of karts it touches.
    void OnTriggerEnter(Engine::Collider* other) override;
    void RemapReferences(const Engine::CloneMap& map) override;

    // Seconds the giant grow and shrink take.
    static constexpr float kScaleSeconds = 0.4f;
    // Where the kart fires a projectile (ahead) and drops a trampoline (behind) from its centre.
    static constexpr float kProjectileAhead = 8.f;
    static constexpr float kTrampolineBehind = 6.f;

protected:
    virtual void DoUpdate();
    virtual void DoFixedUpdate();
    // Sets the held type (Random becomes one of the five).
    virtual void GetPowerUp(Structs::PowerUpType powerUpType);
    // Consumes a power-up request and times the running power-up.
    virtual void CheckPowerUps();
    // Starts the held power-up.
    virtual void UsePowerUp();
    // Undoes what the running power-up of this type changed on the kart.
    virtual void EndPowerUp(Structs::PowerUpType powerUpType);

    float MaxSpeedReachable() const;
    bool RunningPowerUp(Structs::PowerUpType type) const {
        return currentPowerUp.isActive && currentPowerUp.powerUpType == type;
    }

    BunzoControllerInput input;
    PlayerPowerUps currentPowerUp;

private:
    void SetPosition(const glm::vec3& position, const glm::quat& rotation);
    void Fall();
    FallCause CauseOfFall() const;
    // Notes the tile the ground ray found, and when.
    void NoteGround(const Engine::Collider* ground);
    // Notes when the kart's sphere last touched another kart's: riding on one, carried by one or
    // rubbing against one is a shove in all but the bumper.
    void NoteKartContact();
    void CheckComponents();
    void CheckGround();
    void CheckMovement();
    void ApplyHorizontalDrag(float dt);
    void FaceCanvasToCamera();
    // Draws the model's up axis toward targetUp and gives it the kart object's heading.
    void TiltModel(const glm::vec3& targetUp, float t);
    void StopTurboSparks();
    void SetSmokeEmission(bool enabled);
    // Grows or shrinks the model to endScale along growCurve; a grow gives up once Giant no longer
    // runs (the kart was set up again), so that it never undoes Setup's normal size.
    Engine::Routine ScaleModel(glm::vec3 startScale, glm::vec3 endScale, bool growing);

    static inline std::vector<BunzoController*> _enabled;
    bool _isActive = false;
    bool _isGrounded = false;
    bool _nearGround = false;
    std::int32_t _lastInput = 0;
    float _lastInputSmooth = 0.f;
    float _driftTimer = 0.f;
    float _fallTimer = 0.f;
    float _rotate = 0.f;
    float _rotateTarget = 0.f;
    float _boosterModifier = 0.f;
    glm::vec3 _lastPosition{0.f};
    FallCause _fallCause = FallCause::Self;
    FallCause _lastHit = FallCause::Self; // the last push that moved the kart
    double _lastHitTime = -1e9;           // game time of that push
    float _lastHitStrength = 0.f; // the speed the last push gave (the debug log tells)
    double _skidUntil = -1e9;             // game time the skid of a shove ends
    Engine::Ref<StageNode> _groundTile;   // the tile the kart last had under it
    const Engine::Collider* _groundCollider = nullptr; // that tile's collider, to see a change cheaply
    double _lastGroundTime = -1e9;        // game time it last had ground within reach
    double _lastContactTime = -1e9;       // game time its sphere last touched another kart's
    double _lastBoostTime = -1e9;         // game time it last ran a power-up, dashed or rode a hill
    bool _onFloor = false;                // grounded on floor tiles (not a hill) in the last step
    glm::vec3 _containerBase{0.f};
    glm::vec3 _checkPointPos{0.f};
    glm::quat _checkPointRot{1.f, 0.f, 0.f, 0.f};
    Engine::RoutineHandle _scaleRoutine; // the grow or shrink in progress
    Engine::Tween _jumpTween;            // the rise of the sphere
};

} // namespace Scrumble::Game::Bunzo
