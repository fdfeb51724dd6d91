#pragma once
// ---------------------------------------------------------------------------
// GameObject: a scene object — name, layer (0–31), tag, active flag, a
// transform in the hierarchy, and components.
//
// Objects live in the current World, which owns them. An object is active in
// the hierarchy when it and all its ancestors are active; activation cascades
// to the children and drives the components' lifecycle. Destroy is deferred to
// the end of the frame: the object is first disabled, then its components see
// OnDestroy, then it is freed with all its descendants.
// ---------------------------------------------------------------------------
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Object.h"
#include "engine/Transform.h"

namespace Engine {

class Component;
class World;

class GameObject final : public Object {
public:
    // A new active object in the current world, optionally under a parent (local placement zero).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // Deferred destruction of an object (with its descendants) or of one component.
    static void Destroy(Object* object);
    // A copy of `original` with its whole hierarchy, under `parent` (world placement kept).
    static GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    static GameObject* Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                                   Transform* parent = nullptr);
    // The first active object with this name in the current world.
    static GameObject* Find(std::string_view name);

    GameObject(World& world, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    int Layer() const { return _layer; }
    void SetLayer(int layer);
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    World& GetWorld() const { return _world; }
    // The scene of this object's root.
    int Scene() const;
    // Keeps this object's root alive across scene loads (moves it to the persistent scene).
    void DontDestroyOnLoad();

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsPendingRemoval(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsPendingRemoval(c.get())) out.push_back(t);
        }
        return out;
    }
    // Depth first, this object included; inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const Transform* child : _transform.Children()) {
            if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &_transform; t; t = t->Parent()) {
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

private:
    friend class World;
    friend class Transform;
    friend class Component;
    void Attach(std::unique_ptr<Component> component);
    bool IsPendingRemoval(const Component* c) const;
    void OnHierarchyActivityMayHaveChanged(bool wasActive);
    void PropagateActivity();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (const Transform* child : _transform.Children()) {
            child->gameObject()->CollectInChildren<T>(out, includeInactive);
        }
    }

    World& _world;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false; // as last propagated
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
    std::size_t _worldIndex = 0;
    int _scene = 0; // meaningful on roots
};

} // namespace Engine
