#include "powerups/Trampoline.h"

#include "core/CollisionLayers.h"
#include "core/EventsManager.h"
#include "core/MatchState.h"
#include "core/GameInfoManager.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/effects/Animator.h"
#include "engine/physics/SphereCollider.h"
#include "powerups/IPushableKart.h"
#include "powerups/PowerUpManager.h"

namespace Scrumble::Game {

namespace {
PowerUpManager* Manager() {
    const MatchState* director = MatchState::current;
    if (director && director->powerUpManager) return director->powerUpManager;
    return PowerUpManager::instance;
}
} // namespace

void Trampoline::Setup() {
    _isAlive = true;
    sphereCollider->SetEnabled(true);
}

TorvoPool::IPooleableObject* Trampoline::Generate() {
    Engine::GameObject* copy = Engine::GameObject::Instantiate(*gameObject(), &Manager()->transform());
    copy->SetActive(false);
    return copy->GetComponent<Trampoline>();
}

void Trampoline::DestroyObject() { Engine::GameObject::Destroy(gameObject()); }

void Trampoline::OnTriggerEnter(Engine::Collider* other) {
    const MatchState* director = MatchState::current;
    if (!director || director->GameState() != Structs::GameState::Game) return;
    if (!_isAlive || other->gameObject()->Layer() != CollisionLayers::kKart) return;

    // Disarmed before anything else: a second kart in the same step finds it spent.
    _isAlive = false;
    sphereCollider->SetEnabled(false);
    animator->SetTrigger(kActivateTrigger);
    EventsManager::CastSoundCue(SoundCue::At(SoundCue::Kind::TrampolineBounce, transform().Position()));

    // Mostly upward, tilted at random, never toward negative world x or z; drawn in this order.
    Engine::Random& random = Engine::Random::Global();
    const float a = random.Range(0.f, 1.f);
    const float b = random.Range(0.8f, 1.f);
    const float c = random.Range(0.f, 1.f);
    const glm::vec3 direction = glm::normalize(glm::vec3(a, b, c));
    if (auto* kart = other->gameObject()->GetComponent<IPushableKart>()) {
        kart->PushBunzo(direction * GameInfoManager::instance->gameplayParams.trampolineForce,
                        IPushableKart::PushSource::Trampoline);
    }

    // It no longer rides its tile; it stays where it is until the manager takes it back.
    PowerUpManager* manager = Manager();
    if (!manager) return;
    transform().SetParent(&manager->transform(), true);
    manager->StopWithDelay(this, kReturnDelay);
}

void Trampoline::RemapReferences(const Engine::CloneMap& map) {
    map.Remap(animator);
    map.Remap(sphereCollider);
}

} // namespace Scrumble::Game
