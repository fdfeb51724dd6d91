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
    const std::vector<Transform*> children = _transform.Children();
    for (Transform* child : children) child->gameObject()->PropagateActivity();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->_gameObject = this;
    _components.push_back(std::move(component));
    raw->UpdateEnabledState();
}

bool GameObject::IsPendingRemoval(const Component* c) const { return c->_destroyed; }

} // namespace Engine
