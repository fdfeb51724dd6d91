#pragma once
// ---------------------------------------------------------------------------
// Component: behaviour attached to a scene object.
//
// Lifecycle, as the engine promises it:
//   Awake      once, when the object is first active in the hierarchy
//   OnEnable   every time the component becomes active and enabled
//   Start      once, before the component's first per-frame callback
//   OnDisable  every time it stops being active and enabled (also before destroy)
//   OnDestroy  once, when it is freed (only if it was awoken)
// Update, FixedUpdate and LateUpdate run for enabled components in the order
// in which they were enabled. Timed routines belong to the component and stop
// when its object becomes inactive; delayed calls (Invoke) run in game time and
// survive deactivation, but not destruction.
//
// Concrete components derive from Behaviour<Self> (or Behaviour<Self, Base>),
// which gives them the copy used when an object is instantiated. Every fresh
// copy then gets RemapReferences, once the whole hierarchy is copied: a
// component that keeps pointers into its own hierarchy overrides it so that the
// copy points into the copied hierarchy, and one that keeps storage of its own
// can take it there, while the object is made rather than during play.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace Engine {

class Collider;
class GameObject;
class Transform;

// Maps objects of an original hierarchy to their copies during instantiation.
class CloneMap {
public:
    void Add(const Object* original, Object* copy) { _map[original] = copy; }
    Object* Lookup(const Object* original) const {
        auto it = _map.find(original);
        return it == _map.end() ? nullptr : it->second;
    }
    // Points `field` at the copy of what it points at, if that is part of the copied hierarchy.
    template <class T>
    void Remap(T*& field) const {
        if (!field) return;
        if (Object* copy = Lookup(static_cast<const Object*>(field))) field = dynamic_cast<T*>(copy);
    }
    // The same for several fields at once.
    template <class... T>
        requires(sizeof...(T) > 1)
    void Remap(T*&... fields) const {
        (Remap(fields), ...);
    }

private:
    std::unordered_map<const Object*, Object*> _map;
};

class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::uint64_t id) : _id(id) {}
    std::uint64_t Id() const { return _id; }
    explicit operator bool() const { return _id != 0; }

private:
    std::uint64_t _id = 0;
};

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other) : Object(other), _enabled(other._enabled) {}
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject* gameObject() const { return _gameObject; }
    Transform& transform() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return _enabledState; }

    // Lifecycle and per-frame callbacks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    // A collider or trigger started overlapping one of this object's triggers (or this trigger).
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}

    // Timed routines and delayed calls.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;
    void Invoke(std::function<void()> fn, float seconds);
    void CancelInvokes();

    // Component lookups on this component's object.
    template <class T>
    T* GetComponent() const;

    // Copy of this component for instantiation; see Behaviour.
    virtual std::unique_ptr<Component> Clone() const = 0;
    virtual void RemapReferences(const CloneMap& /*map*/) {}

private:
    friend class GameObject;
    friend class World;
    void UpdateEnabledState();
    void RunAwake();

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledState = false; // active in hierarchy and enabled, as last reported
    bool _destroyed = false;
    std::size_t _callbackSlot = SIZE_MAX;
};

// Activates or deactivates the object a component sits on; a missing component (a reference that was
// never wired) changes nothing.
void SetObjectActive(const Component* component, bool active);

// Base of concrete components: gives them the copy that instantiation uses.
template <class Derived, class Base = Component>
class Behaviour : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

} // namespace Engine

#include "engine/GameObject.h"

template <class T>
T* Engine::Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
