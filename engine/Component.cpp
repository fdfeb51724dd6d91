/*
 * Drives a component through its lifecycle and passes its timed work to the world's scheduler.
 * SetEnabled and changes of the object's activity meet in UpdateEnabledState, which compares
 * whether the component should run with the state last reported. On a change it updates the
 * world's callback registration first, then calls OnEnable or OnDisable.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RoutineScheduler.h"
#include "engine/World.h"

namespace Engine {

Component::~Component() {
    if (_gameObject && _callbackSlot != SIZE_MAX) _gameObject->GetWorld().UnregisterCallbacks(this);
}

Transform& Component::transform() const { return _gameObject->transform(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Before attachment only the flag is kept; GameObject::Attach applies it later.
    if (_gameObject) UpdateEnabledState();
}

void Component::RunAwake() {
    // Set before the call, so that an Awake which toggles the component or its object does not run
    // Awake again through a nested UpdateEnabledState.
    _awoken = true;
    Awake();
}

void Component::UpdateEnabledState() {
    const bool objectActive = _gameObject->ActiveInHierarchy();
    if (objectActive && !_awoken && !_destroyed) RunAwake();
    // Awake may have disabled or destroyed the component, so decide afterwards.
    const bool shouldRun = _enabled && !_destroyed && _gameObject->ActiveInHierarchy();
    if (shouldRun == _enabledState) return;
    // Stored before the callbacks: a nested call from OnEnable or OnDisable must compare against
    // the new state.
    _enabledState = shouldRun;
    World& world = _gameObject->GetWorld();
    if (shouldRun) {
        world.RegisterCallbacks(this);
        if (!_started) world.QueueStart(this);
        OnEnable();
    } else {
        world.UnregisterCallbacks(this);
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // The object's activity counts here, not the component's own enabled flag, so a disabled
    // component on an active object can still start routines.
    if (!_gameObject || !_gameObject->ActiveInHierarchy() || _destroyed) {
        Log::Warning("A timed routine was not started because '" + (_gameObject ? _gameObject->Name() : std::string("?")) +
                     "' is inactive");
        return {};
    }
    return RoutineHandle(_gameObject->GetWorld().Routines().Start(this, std::move(routine)));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (handle && _gameObject) _gameObject->GetWorld().Routines().Stop(handle.Id());
}

void Component::StopAllRoutines() {
    if (_gameObject) _gameObject->GetWorld().Routines().StopAll(this);
}

bool Component::IsRoutineRunning(RoutineHandle handle) const {
    return handle && _gameObject && _gameObject->GetWorld().Routines().IsRunning(handle.Id());
}

void Component::Invoke(std::function<void()> fn, float seconds) {
    // Unlike StartRoutine this does not ask for an active object, since delayed calls outlive
    // deactivation.
    if (_gameObject) _gameObject->GetWorld().Routines().Invoke(this, std::move(fn), seconds);
}

void Component::CancelInvokes() {
    if (_gameObject) _gameObject->GetWorld().Routines().CancelInvokes(this);
}

void SetObjectActive(const Component* component, bool active) {
    if (component) component->gameObject()->SetActive(active);
}

} // namespace Engine
