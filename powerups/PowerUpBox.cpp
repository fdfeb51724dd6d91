/*
 * Switches a pick-up box between available and used up, with _isActive as the state that the
 * respawn clock and the camera facing both consult. UseBox hides the model and turns the trigger
 * off; DoUpdate then counts frame time until it reverses both and casts the respawn cue. The
 * component stays enabled meanwhile, since only the model object is deactivated. Start must
 * measure the model's height before the first StartAnimations, which bobs from that height.
 */
#include "powerups/PowerUpBox.h"

#include "core/EventsManager.h"
#include "core/GameTick.h"
#include "core/MatchState.h"
#include "core/GameInfoManager.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"

namespace Scrumble::Game {

// _started, _modelBaseY and the tweens are left at their defaults, so the copy's first OnEnable
// starts no animation before its own Start has measured the height. The pointers still name the
// source's objects until RemapReferences runs.
PowerUpBox::PowerUpBox(const PowerUpBox& other)
    : Engine::Behaviour<PowerUpBox>(other),
      model(other.model),
      cubeModel(other.cubeModel),
      interrogation(other.interrogation),
      trigger(other.trigger),
      pickUpVFX(other.pickUpVFX),
      _isActive(other._isActive),
      respawnTimer(other.respawnTimer) {}

void PowerUpBox::Start() {
    _isActive = true;
    respawnTimer = 0.f;
    _modelBaseY = model->transform().LocalPosition().y;
    _started = true;
    StartAnimations();
}

void PowerUpBox::OnEnable() {
    GameTick::Register(TickPhase::PowerUps, this, &PowerUpBox::DoUpdate);
    GameTick::Register(TickPhase::FaceCamera, this, &PowerUpBox::DoLateUpdate);
    // Disabling killed the bob and the spin; a box that comes back to life floats again.
    if (_started) StartAnimations();
}

void PowerUpBox::OnDisable() {
    GameTick::Unregister(TickPhase::PowerUps, this, &PowerUpBox::DoUpdate);
    GameTick::Unregister(TickPhase::FaceCamera, this, &PowerUpBox::DoLateUpdate);
    moveTween.Kill(false);
    rotationTween.Kill(false);
}

void PowerUpBox::StartAnimations() {
    moveTween.Kill(false);
    rotationTween.Kill(false);

    // A killed bob can leave the model in mid-air, so it goes back to its base height first. With
    // a base of 0, the bob runs between 0 and 1.
    Engine::Transform& bob = model->transform();
    glm::vec3 place = bob.LocalPosition();
    place.y = _modelBaseY;
    bob.SetLocalPosition(place);
    moveTween = Engine::Tweens::LocalMoveY(&bob, _modelBaseY + kBobHeight, kBobSeconds)
                    .SetEase(Engine::Ease::InOutSine)
                    .SetLoops(-1, Engine::LoopType::Yoyo);

    // A full turn by angle rather than by rotation, so that it goes past 360 degrees instead of
    // taking the short way (which, for a whole turn, is no turn at all).
    Engine::Transform* cube = &cubeModel->transform();
    const glm::quat base = cube->LocalRotation();
    // Both lambdas outlive this call, so they share ownership of the angle.
    auto angle = std::make_shared<float>(0.f);
    rotationTween = Engine::Tweens::To<float>(
                        cubeModel, [angle] { return *angle; },
                        [angle, cube, base](float degrees) {
                            *angle = degrees;
                            // Multiplying on the left keeps the turn about the parent's vertical
                            // axis. At 360 degrees the cube looks as it did at 0, so the
                            // restarting loop shows no jump.
                            cube->SetLocalRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0.f, 1.f, 0.f)) * base);
                        },
                        360.f, kSpinSeconds)
                        .SetEase(Engine::Ease::Linear)
                        .SetLoops(-1, Engine::LoopType::Restart);
}

// Facing the camera is only drawn, so it follows the frame, as the camera does.
void PowerUpBox::DoLateUpdate() {
    if (_isActive) FaceCamera();
}

// Time adds up only while the box is used up. If the respawn time were 3 seconds and each frame
// took 0.5, the sixth frame would bring the box back.
void PowerUpBox::DoUpdate() {
    if (_isActive) return;
    respawnTimer += Engine::Time::DeltaTime();
    if (respawnTimer >= GameInfoManager::instance->gameplayParams.powerUpBoxRespawnTime) {
        respawnTimer = 0.f;
        _isActive = true;
        model->SetActive(true);
        trigger->SetEnabled(true);
        EventsManager::CastSoundCue(SoundCue::At(SoundCue::Kind::BoxRespawn, transform().Position()));
    }
}

void PowerUpBox::FaceCamera() {
    // Without a match or a camera the sign keeps its last rotation.
    const Engine::Camera* camera = MatchState::current ? MatchState::current->MainCamera() : nullptr;
    if (camera) interrogation->transform().LookAt(camera->transform().Position());
}

// respawnTimer needs no reset here: Start and each respawn leave it at zero.
void PowerUpBox::UseBox() {
    _isActive = false;
    model->SetActive(false);
    trigger->SetEnabled(false);
    pickUpVFX->Play();
}

void PowerUpBox::RemapReferences(const Engine::CloneMap& map) {
    map.Remap(model, cubeModel, interrogation, trigger, pickUpVFX);
}

} // namespace Scrumble::Game
