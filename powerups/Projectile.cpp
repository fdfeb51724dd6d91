/*
 * Runs one pooled rolling shot from launch to its return. Generate clones the object, Setup arms
 * the clone and gives it its first velocity, and being enabled hooks it into two tick phases, one
 * for motion and one for the rolling look. The physics step keeps pushing it along its stored
 * direction, while trigger contacts shove karts and play the burst. The alive flag gates both
 * ticks and the trigger; motion and hits also need the match to be in Game.
 */
#include "powerups/Projectile.h"

#include "core/CollisionLayers.h"
#include "core/EventsManager.h"
#include "core/GameTick.h"
#include "core/MatchState.h"
#include "core/GameInfoManager.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "powerups/IPushableKart.h"
#include "powerups/PowerUpManager.h"


namespace {
const Scrumble::Game::GameplayParams& Params() { return Scrumble::Game::GameInfoManager::instance->gameplayParams; }

bool InGame() {
    const auto* director = Scrumble::Game::MatchState::current;
    return director && director->GameState() == Scrumble::Game::Structs::GameState::Game;
}

// The match's manager; the class-wide one stands in when the director has none wired.
Scrumble::Game::PowerUpManager* Manager() {
    const auto* director = Scrumble::Game::MatchState::current;
    if (director && director->powerUpManager) return director->powerUpManager;
    return Scrumble::Game::PowerUpManager::instance;
}
} // namespace

void Projectile::Setup(const glm::vec3& direction) {
    _isAlive = true;
    model->SetActive(true);
    _direction = direction;
    myRb->SetVelocity(direction * Params().projectileSpeed);
}

// Clones the very object it is called on, so a pool calls it on its template. The copy is inactive
// on return and needs activating as well as Setup before it ticks.
TorvoPool::IPooleableObject* Projectile::Generate() {
    Engine::GameObject* copy = Engine::GameObject::Instantiate(*gameObject(), &Manager()->transform());
    copy->SetActive(false);
    return copy->GetComponent<Projectile>();
}

void Projectile::DestroyObject() { Engine::GameObject::Destroy(gameObject()); }

void Projectile::OnEnable() {
    Scrumble::Game::GameTick::Register(Scrumble::Game::TickPhase::ProjectileMotion, this, &Projectile::DoFixedUpdate);
    Scrumble::Game::GameTick::Register(Scrumble::Game::TickPhase::PowerUps, this, &Projectile::DoUpdate);
}

void Projectile::OnDisable() {
    // Phase and method must mirror OnEnable exactly, or a disabled shot would go on being ticked.
    Scrumble::Game::GameTick::Unregister(Scrumble::Game::TickPhase::ProjectileMotion, this, &Projectile::DoFixedUpdate);
    Scrumble::Game::GameTick::Unregister(Scrumble::Game::TickPhase::PowerUps, this, &Projectile::DoUpdate);
}

void Projectile::DoUpdate() {
    if (!_isAlive) return;
    const glm::vec3 velocity = myRb->Velocity();
    const float speed = glm::length(glm::vec2(velocity.x, velocity.z));
    // Angle rolled is distance over radius: at 10 units a second and a 0.02 s frame, 0.2 rad or
    // about 11.5 degrees. Vertical speed is left out, so falling alone does not spin the ball.
    const float degrees = glm::degrees(speed / kRadius * Engine::Time::DeltaTime());
    Engine::Transform& ball = model->transform();
    // The new turn is multiplied on the left, so it stays about the parent's x axis rather than
    // the ball's own, which tumbles with it.
    ball.SetLocalRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(1.f, 0.f, 0.f)) * ball.LocalRotation());
}

void Projectile::DoFixedUpdate() {
    if (!_isAlive || !InGame()) return;
    const Scrumble::Game::GameplayParams& params = Params();
    // The drive follows the direction given to Setup, not the current velocity, so a shot knocked
    // aside is steered back to its old course.
    myRb->AddForce(_direction * params.projectileSpeed, Engine::ForceMode::Acceleration);
    myRb->AddForce(glm::vec3(0.f, -params.gravity, 0.f), Engine::ForceMode::Acceleration);
    if (transform().Position().y <= params.playerFallLimit) {
        if (Scrumble::Game::PowerUpManager* manager = Manager()) manager->Stop(this);
    }
}

void Projectile::OnTriggerEnter(Engine::Collider* other) {
    if (!_isAlive || !InGame()) return;
    Engine::GameObject& target = *other->gameObject();
    const int layer = target.Layer();
    if (layer == Scrumble::Game::CollisionLayers::kKart) {
        if (auto* kart = target.GetComponent<Scrumble::Game::IPushableKart>()) {
            kart->PushBunzo(transform().Forward() * Params().projectileForce,
                           Scrumble::Game::IPushableKart::PushSource::Projectile);
            Scrumble::Game::EventsManager::CastSoundCue(
                Scrumble::Game::SoundCue::At(Scrumble::Game::SoundCue::Kind::ProjectileHit, transform().Position()));
        }
        // Outside the component check: anything on the kart layer sets off the burst, even if it
        // cannot be pushed.
        Burst();
    } else if (layer == Scrumble::Game::CollisionLayers::kFloor || layer == Scrumble::Game::CollisionLayers::kObstacle ||
               layer == Scrumble::Game::CollisionLayers::kHillFloor) {
        Burst();
    }
}

void Projectile::Burst() {
    explosionVFX->Stop();
    explosionVFX->Play();
}

void Projectile::RemapReferences(const Engine::CloneMap& map) {
    map.Remap(model, explosionVFX, myRb);
}
