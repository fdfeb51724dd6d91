#include "powerups/Projectile.h"

#include "core/EventsManager.h"
#include "core/GameDirector.h"
#include "core/GameInfoManager.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "karts/BunzoController.h"
#include "powerups/PowerUpManager.h"

using Scrumble::Game::Bunzo::BunzoController;

namespace {
const Scrumble::Game::GameplayParams& Params() { return Scrumble::Game::GameInfoManager::instance->gameplayParams; }

bool InGame() {
    const auto* director = Scrumble::Game::GameDirector::instance;
    return director && director->GameState() == Scrumble::Game::Structs::GameState::Game;
}

// The match's manager; the class-wide one stands in when the director has none wired.
Scrumble::Game::PowerUpManager* Manager() {
    const auto* director = Scrumble::Game::GameDirector::instance;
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

TorvoPool::IPooleableObject* Projectile::Generate() {
    Engine::GameObject* copy = Engine::GameObject::Instantiate(*gameObject(), &Manager()->transform());
    copy->SetActive(false);
    return copy->GetComponent<Projectile>();
}

void Projectile::DestroyObject() { Engine::GameObject::Destroy(gameObject()); }

void Projectile::OnEnable() {
    Scrumble::Game::EventsManager::OnFixedUpdate.Subscribe(this, &Projectile::DoFixedUpdate);
    Scrumble::Game::EventsManager::OnUpdate.Subscribe(this, &Projectile::DoUpdate);
}

void Projectile::OnDisable() {
    Scrumble::Game::EventsManager::OnFixedUpdate.Unsubscribe(this, &Projectile::DoFixedUpdate);
    Scrumble::Game::EventsManager::OnUpdate.Unsubscribe(this, &Projectile::DoUpdate);
}

void Projectile::DoUpdate() {
    if (!_isAlive) return;
    const glm::vec3 velocity = myRb->Velocity();
    const float speed = glm::length(glm::vec2(velocity.x, velocity.z));
    const float degrees = glm::degrees(speed / kRadius * Engine::Time::DeltaTime());
    Engine::Transform& ball = model->transform();
    ball.SetLocalRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(1.f, 0.f, 0.f)) * ball.LocalRotation());
}

void Projectile::DoFixedUpdate() {
    if (!_isAlive || !InGame()) return;
    const Scrumble::Game::GameplayParams& params = Params();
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
    if (layer == BunzoController::kKartLayer) {
        if (BunzoController* kart = target.GetComponent<BunzoController>()) {
            kart->PushBunzo(transform().Forward() * Params().projectileForce, Scrumble::Game::Bunzo::FallCause::Projectile);
        }
        Burst();
    } else if (layer == BunzoController::kFloorLayer || layer == BunzoController::kObstacleLayer ||
               layer == BunzoController::kHillLayer) {
        Burst();
    }
}

void Projectile::Burst() {
    explosionVFX->Stop();
    explosionVFX->Play();
}

void Projectile::RemapReferences(const Engine::CloneMap& map) {
    map.Remap(model);
    map.Remap(explosionVFX);
    map.Remap(myRb);
}
