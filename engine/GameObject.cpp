#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/RoutineScheduler.h"
#include "engine/World.h"

namespace Engine {

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return World::Current().CreateObject(std::move(name), parent);
}

void GameObject::Destroy(Object* object) {
    if (object) World::Current().Destroy(object);
}

GameObject* GameObject::Instantiate(const GameObject& original, Transform* parent) {
    return original._world.Instantiate(original, parent);
}

GameObject* GameObject::Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                                    Transform* parent) {
    // Placed before it comes alive, so Awake and OnEnable already see the final placement.
    World& world = original._world;
    GameObject* copy = world.Instantiate(original, parent, &position, &rotation);
    return copy;
}

GameObject* GameObject::Find(std::string_view name) { return World::Current().Find(name); }

GameObject::GameObject(World& world, std::string name) : _world(world), _name(std::move(name)), _transform(this) {}

GameObject::~GameObject() = default;

int GameObject::Scene() const {
    const Transform* t = &_transform;
    while (t->Parent()) t = t->Parent();
    return t->gameObject()->_scene;
}

void GameObject::DontDestroyOnLoad() {
    Transform* root = _transform.Root();
    root->gameObject()->_scene = World::kPersistentScene;
}

void GameObject::SetLayer(int layer) { _layer = std::clamp(layer, 0, 31); }

bool GameObject::ActiveInHierarchy() const { return _activeInHierarchy; }

void GameObject::SetActive(bool active) {
    if (active == _activeSelf) return;
    _activeSelf = active;
    PropagateActivity();
}

void GameObject::OnHierarchyActivityMayHaveChanged(bool /*wasActive*/) { PropagateActivity(); }

void GameObject::PropagateActivity() {
    const Transform* parent = _transform.Parent();
    const bool now = _activeSelf && (!parent || parent->gameObject()->_activeInHierarchy);
    if (now == _activeInHierarchy) return;
    _activeInHierarchy = now;
    if (!now) {
        for (const auto& c : _components) _world.Routines().StopAll(c.get());
    }
    // Callbacks may add components or children; walk by index over what is there now.
    for (std::size_t i = 0; i < _components.size(); ++i) _components[i]->UpdateEnabledState();
    // Callbacks may reparent children during the walk, so the walk goes over a
    // copy. The copies share one scratch stack: each level appends its children,
    // walks them by index (deeper levels append after them and cut back to where
    // they started) and cuts back, so switching objects on and off allocates
    // nothing once the stack has grown to the deepest hierarchy.
    static thread_local std::vector<Transform*> scratch;
    const std::size_t start = scratch.size();
    const std::vector<Transform*>& children = _transform.Children();
    scratch.insert(scratch.end(), children.begin(), children.end());
    const std::size_t end = scratch.size();
    for (std::size_t i = start; i < end; ++i) scratch[i]->gameObject()->PropagateActivity();
    scratch.resize(start);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->_gameObject = this;
    _components.push_back(std::move(component));
    raw->UpdateEnabledState();
}

bool GameObject::IsPendingRemoval(const Component* c) const { return c->_destroyed; }

} // namespace Engine
