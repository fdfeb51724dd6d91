// The power-up slots of a kart: picking up boxes, holding, using, timing and ending a power-up.
// What each kind does is its own KartPowerUp (karts/powerups/).
#include "karts/BunzoController.h"

#include <iterator>

#include "core/CollisionLayers.h"
#include "core/EventsManager.h"
#include "core/MatchState.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "karts/KartPowerUp.h"
#include "karts/KartPowerUps.h"
#include "powerups/PowerUpBox.h"

namespace Scrumble::Game::Bunzo {

namespace {
// Without a current match this is false, so a box then gives what the parameters say.
bool InTutorial() {
    return MatchState::current && MatchState::current->GameState() == Structs::GameState::Tutorial;
}
} // namespace

void BunzoController::OnTriggerEnter(Engine::Collider* other) {
    Engine::GameObject& object = *other->gameObject();
    if (object.CompareTag(PowerUpBox::kTag)) {
        // The box is used up whether or not this kart can take what it gives.
        if (PowerUpBox* box = object.GetComponent<PowerUpBox>()) box->UseBox();
        // A held or running power-up keeps its place: the type stays set until CheckPowerUps
        // clears it, so a second box neither replaces it nor casts the event.
        if (currentPowerUp.powerUpType != Structs::PowerUpType::None) return;
        GetPowerUp(InTutorial() ? Structs::PowerUpType::Giant : Params().currentPowerUpInBox);
        EventsManager::CastPlayerGetPowerUp(bunzoData.BunzoId);
    } else if (currentPowerUp.isActive && object.Layer() == CollisionLayers::kKart) {
        BunzoController* target = object.GetComponent<BunzoController>();
        if (!target || target == this) return;
        if (const KartPowerUp* running = KartPowerUps::Of(currentPowerUp.powerUpType)) running->TouchKart(*this, *target);
    }
}

// Fills the slot. Random is drawn here, once per pick-up, so the slot holds a concrete kind that
// can be looked up. CheckPowerUps passes None to empty it.
void BunzoController::GetPowerUp(Structs::PowerUpType powerUpType) {
    if (powerUpType == Structs::PowerUpType::Random) {
        constexpr auto kinds = static_cast<std::int32_t>(std::size(Structs::kPowerUpKinds));
        powerUpType = Structs::kPowerUpKinds[Engine::Random::Global().Range(0, kinds)];
    }
    currentPowerUp.powerUpType = powerUpType;
}

// The request is cleared even when UsePowerUp refuses it. Left set, a press with an empty slot
// could fire the next power-up as soon as it is picked up.
void BunzoController::CheckPowerUps() {
    if (input.usePowerUp) {
        UsePowerUp();
        input.usePowerUp = false;
    }
    if (!currentPowerUp.isActive) return;
    // Counted from the frame of activation, so a power-up of duration 0 ends right where it started.
    currentPowerUp.timeRemaining -= Engine::Time::DeltaTime();
    if (currentPowerUp.timeRemaining <= 0.f) {
        // End runs first, while the slot still holds the type and is active. Emptying the slot
        // last lets the kart take from a box again.
        EndPowerUp(currentPowerUp.powerUpType);
        currentPowerUp.Desactivate();
        GetPowerUp(Structs::PowerUpType::None);
    }
}

void BunzoController::UsePowerUp() {
    const Structs::PowerUpType type = currentPowerUp.powerUpType;
    if (type == Structs::PowerUpType::None || currentPowerUp.isActive) return;
    // Activation precedes Start, so whatever Start sets off already finds the power-up running.
    currentPowerUp.Activate();
    EventsManager::CastSoundCue(
        SoundCue::At(SoundCue::Kind::PowerUpStart, transform().Position(), static_cast<std::int32_t>(type)));
    if (const KartPowerUp* behaviour = KartPowerUps::Of(type)) behaviour->Start(*this);
    EventsManager::CastPlayerUsePowerUp(bunzoData.BunzoId);
}

void BunzoController::EndPowerUp(Structs::PowerUpType powerUpType) {
    if (const KartPowerUp* behaviour = KartPowerUps::Of(powerUpType)) behaviour->End(*this);
}

// The target counts from the height at the moment of the call, not from an earlier target. A rise
// of 3 from y 1 aims at 4; called again at 2.5, it aims at 5.5. The old tween is killed first, as
// two would fight over the same y.
void BunzoController::RiseBy(float height, float seconds) {
    Engine::Transform& sphere = myRb->transform();
    _jumpTween.Kill(false);
    _jumpTween = Engine::Tweens::LocalMoveY(&sphere, sphere.LocalPosition().y + height, seconds)
                     .SetEase(Engine::Ease::InOutSine);
}

// Starting from the present scale lets a change of direction halfway go on without a jump.
void BunzoController::ScaleModelTo(const glm::vec3& endScale, bool growing) {
    StopRoutine(_scaleRoutine);
    _scaleRoutine = StartRoutine(ScaleModel(vehicleModel->LocalScale(), endScale, growing));
}

// The scales are taken by value because the routine outlives the call that started it, and
// references could dangle.
Engine::Routine BunzoController::ScaleModel(glm::vec3 startScale, glm::vec3 endScale, bool growing) {
    float t = 0.f;
    while (t < kScaleSeconds) {
        // Growth gives up once Giant has ended, leaving the scale as it is, so it cannot finish at
        // full size afterwards.
        if (growing && !RunningPowerUp(Structs::PowerUpType::Giant)) co_return;
        const float k = glm::clamp(Engine::Evaluate(growCurve, t / kScaleSeconds), 0.f, 1.f);
        vehicleModel->SetLocalScale(glm::mix(startScale, endScale, k));
        t += Engine::Time::DeltaTime();
        co_await Engine::WaitEndOfFrame();
    }
    // The last pass through the loop has t below kScaleSeconds, so the exact end scale is set
    // here.
    vehicleModel->SetLocalScale(endScale);
}

} // namespace Scrumble::Game::Bunzo
