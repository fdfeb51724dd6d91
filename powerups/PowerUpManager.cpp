#include "powerups/PowerUpManager.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "powerups/PowerUpTemplates.h"
#include "powerups/Projectile.h"
#include "powerups/Trampoline.h"

namespace Scrumble::Game {

namespace {
// The template's component, from the registered template when the scene set none.
template <class T>
T* TemplateOrRegistered(T* configured, const char* path) {
    if (configured) return configured;
    Engine::GameObject* prototype = Engine::World::Current().TemplatePrototype(path);
    return prototype ? prototype->GetComponent<T>() : nullptr;
}

// An inactive copy of the template under `parent`: the pool's base, never handed out.
template <class T>
T* BaseCopy(T* source, Engine::Transform* parent) {
    Engine::GameObject* copy = Engine::GameObject::Instantiate(*source->gameObject(), parent);
    copy->SetActive(false);
    return copy->GetComponent<T>();
}
} // namespace

PowerUpManager::~PowerUpManager() = default;

PowerUpManager::PowerUpManager(const PowerUpManager& other)
    : Engine::Behaviour<PowerUpManager>(other),
      projectileObject(other.projectileObject),
      trampolineObject(other.trampolineObject),
      projectilePoolSize(other.projectilePoolSize),
      trampolinePoolSize(other.trampolinePoolSize) {}

void PowerUpManager::Awake() {
    if (!instance) instance = this;
}

void PowerUpManager::Start() { CreatePools(); }

void PowerUpManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void PowerUpManager::CreatePools() {
    if (!projectilePool) {
        Projectile* source = TemplateOrRegistered(projectileObject, kProjectileTemplatePath);
        projectilePool = std::make_unique<TorvoPool::Pool<Projectile>>(BaseCopy(source, &transform()));
        projectilePool->SetSize(projectilePoolSize);
    }
    if (!trampolinePool) {
        Trampoline* source = TemplateOrRegistered(trampolineObject, kTrampolineTemplatePath);
        trampolinePool = std::make_unique<TorvoPool::Pool<Trampoline>>(BaseCopy(source, &transform()));
        trampolinePool->SetSize(trampolinePoolSize);
    }
}

template <class T>
void PowerUpManager::ReturnAllInUse(TorvoPool::Pool<T>& pool, bool reparent) {
    // Returning changes the pool's list, so walk a copy of it, made in storage kept from call
    // to call (the match clears the pools at every end). A nested call gets storage of its own.
    std::vector<Engine::Component*> used = std::move(_returning);
    used.assign(pool.GetUsedObjects().begin(), pool.GetUsedObjects().end());
    for (Engine::Component* c : used) {
        T* fx = static_cast<T*>(c);
        if (reparent) fx->transform().SetParent(&transform(), true);
        DeactivateFX(fx);
    }
    used.clear();
    _returning = std::move(used);
}

void PowerUpManager::Setup() {
    // Objects come back under the manager here too: a match left without Clear (the pause
    // panel's way home) would otherwise leave a trampoline on a tile of the arena about to be
    // destroyed, and the pool would keep a pointer to a freed object.
    if (projectilePool) ReturnAllInUse(*projectilePool, true);
    if (trampolinePool) ReturnAllInUse(*trampolinePool, true);
}

void PowerUpManager::Clear() {
    // Re-parent first, so that a trampoline standing on a tile is not destroyed with the level.
    if (projectilePool) ReturnAllInUse(*projectilePool, true);
    if (trampolinePool) ReturnAllInUse(*trampolinePool, true);
}

Projectile* PowerUpManager::GetProjectileFX() {
    CreatePools();
    return projectilePool->Take(true);
}

Trampoline* PowerUpManager::GetTrampolineFX() {
    CreatePools();
    return trampolinePool->Take(true);
}

Projectile* PowerUpManager::PlayProjectile(const glm::vec3& position, const glm::quat& rotation) {
    Projectile* fx = GetProjectileFX();
    fx->transform().SetPositionAndRotation(position, rotation);
    fx->gameObject()->SetActive(true);
    return fx;
}

Trampoline* PowerUpManager::PlayTrampoline(const glm::vec3& position, const glm::quat& rotation) {
    Trampoline* fx = GetTrampolineFX();
    fx->transform().SetPositionAndRotation(position, rotation);
    fx->gameObject()->SetActive(true);
    return fx;
}

Projectile* PowerUpManager::PlayProjectile() {
    Projectile* fx = GetProjectileFX();
    fx->gameObject()->SetActive(true);
    return fx;
}

Trampoline* PowerUpManager::PlayTrampoline() {
    Trampoline* fx = GetTrampolineFX();
    fx->gameObject()->SetActive(true);
    return fx;
}

void PowerUpManager::DeactivateFX(Projectile* projectile) {
    if (projectilePool) projectilePool->Release(projectile);
    projectile->transform().SetLocalPosition(glm::vec3(0.f));
    projectile->gameObject()->SetActive(false);
}

void PowerUpManager::DeactivateFX(Trampoline* trampoline) {
    if (trampolinePool) trampolinePool->Release(trampoline);
    trampoline->transform().SetLocalPosition(glm::vec3(0.f));
    trampoline->gameObject()->SetActive(false);
}

void PowerUpManager::Stop(Projectile* fx) {
    if (fx) DeactivateFX(fx);
}

void PowerUpManager::Stop(Trampoline* fx) {
    if (fx) DeactivateFX(fx);
}

template <class T>
Engine::Routine PowerUpManager::DelayedStop(Engine::Ref<T> fx, float delay) {
    co_await Engine::WaitSeconds(delay);
    // Returned earlier by other means: the pool ignores it, the object is reset and stays inactive.
    if (T* object = fx.Get()) DeactivateFX(object);
}

void PowerUpManager::StopWithDelay(Projectile* fx, float delay) {
    if (fx) StartRoutine(DelayedStop(Engine::Ref<Projectile>(fx), delay));
}

void PowerUpManager::StopWithDelay(Trampoline* fx, float delay) {
    if (fx) StartRoutine(DelayedStop(Engine::Ref<Trampoline>(fx), delay));
}

} // namespace Scrumble::Game
