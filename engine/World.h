#pragma once
// ---------------------------------------------------------------------------
// World: one engine world — every scene object, the clock, the timed
// routines, the tweens and the plugged-in systems — and its frame loop.
//
// The engine's statics (Time, the scene lookups, Physics, Input) forward to
// the current world. Constructing a World makes it current; destroying it
// destroys all of its objects and makes the previous world current again,
// so a test that makes a fresh world starts from nothing.
//
// One call of Frame runs one whole frame in this order:
//   1. scene loading (one build step of each load in flight, activation of
//      the loads allowed to), starts pending, work posted from other threads
//      (MainThread), then input events (systems' OnInput)
//   2. fixed steps of 0.02 s while scaled time has accumulated (at most
//      0.333 s of steps per frame), each: the systems' OnBeforeFixedStep
//      (input that acts once per step), FixedUpdate callbacks, the tweens
//      that play in fixed steps, then the systems' OnFixedStep (physics
//      step, transform sync, trigger events), then the game-time waits and
//      delayed calls the step reaches, then the systems' OnAfterFixedStep
//      (drawn motion notes its poses)
//   3. Update callbacks
//   4. timed routines and delayed calls that are due
//   5. tweens (those that play in frames)
//   6. LateUpdate callbacks
//   7. render (systems' OnRender; the null renderer draws nothing)
//   8. end-of-frame routines
//   9. deferred destroys
// Per-frame callbacks run for enabled components in the order in which they
// were enabled; a component enabled during a phase joins from the next one.
// ---------------------------------------------------------------------------
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Clock.h"
#include "engine/WorldSystem.h"

namespace Engine {

class Component;
class GameObject;
class Object;
class Transform;
class RoutineScheduler;
class SceneLoadingOperation;
class SceneLoadingQueue;
class TweenManager;

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();

    // Runs one frame of the given unscaled length (see the order above).
    void Frame(float unscaledDelta);
    // Off: frames skip the render phase (a hidden window: nothing drawn would be seen).
    void SetDrawing(bool drawing) { _drawing = drawing; }

    Clock& GetClock() { return _clock; }
    const Clock& GetClock() const { return _clock; }
    RoutineScheduler& Routines() { return *_routines; }
    TweenManager& Tweens() { return *_tweens; }

    // The world's system of type T, created on first use.
    template <class T>
    T& System() {
        auto it = _systemIndex.find(typeid(T));
        if (it != _systemIndex.end()) return static_cast<T&>(*_systems[it->second]);
        _systems.push_back(std::make_unique<T>());
        _systemIndex.emplace(typeid(T), _systems.size() - 1);
        return static_cast<T&>(*_systems.back());
    }
    template <class T>
    T* FindSystem() {
        auto it = _systemIndex.find(typeid(T));
        return it == _systemIndex.end() ? nullptr : static_cast<T*>(_systems[it->second].get());
    }

    // Objects.
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    void Destroy(Object* object);
    GameObject* Find(std::string_view name) const;
    std::vector<GameObject*> FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> RootObjects() const;
    std::size_t ObjectCount() const { return _objects.size(); }

    // Copies an object with its whole hierarchy and components. The copy takes the original's
    // local placement under `parent`, or the given world position and rotation.
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                            const glm::vec3* position = nullptr, const glm::quat* rotation = nullptr);
    // Creates an object from the template registered under `path` (see Templates).
    GameObject* InstantiateTemplate(std::string_view path, Transform* parent = nullptr);
    // The template's prototype object (inactive, never in play), built on first use.
    GameObject* TemplatePrototype(std::string_view path);

    // Scenes: every root object belongs to one; objects created at the root join the active scene.
    // Handles are positive; the persistent scene (objects kept across scene loads) is kPersistentScene.
    static constexpr int kPersistentScene = -1;
    int CreateScene(std::string name);
    int ActiveScene() const { return _activeScene; }
    void SetActiveScene(int handle);
    const std::string* SceneName(int handle) const;
    int FindScene(std::string_view name) const;
    std::vector<int> LoadedScenes() const;
    std::vector<GameObject*> SceneRoots(int handle) const;
    // Scenes registered with SceneLoading. LoadScene builds the named scene within the call,
    // brings it to life and makes it the active scene; it throws when no such scene is registered.
    int LoadScene(std::string_view name);
    // Builds the named scene additively over the next frames, dormant until its activation is
    // allowed; the active scene stays as it is. See SceneLoadingOperation.
    std::shared_ptr<SceneLoadingOperation> LoadSceneAsync(std::string_view name);
    // The one way a scene goes: its objects are destroyed at the end of this frame and the scene
    // is forgotten at once; objects kept across scene loads stay. When it was the active scene,
    // the scene loaded last becomes active. The operation reports done in the next frame.
    std::shared_ptr<SceneLoadingOperation> UnloadSceneAsync(int handle);
    std::shared_ptr<SceneLoadingOperation> UnloadSceneAsync(std::string_view name);

    // Application notifications, passed to every component of the world.
    void NotifyQuit();
    void NotifyPause(bool paused);
    void NotifyFocus(bool focused);
    bool QuitRequested() const { return _quitRequested; }
    void RequestQuit() { _quitRequested = true; }

    // Counts re-parentings: a system that caches what lies above an object looks again only when it moved.
    std::uint64_t HierarchyVersion() const { return _hierarchyVersion; }
    void NoteHierarchyChange() { ++_hierarchyVersion; }

    // Hooks for components (called by Component and GameObject).
    void RegisterCallbacks(Component* c);
    void UnregisterCallbacks(Component* c);
    void QueueStart(Component* c);

private:
    friend class GameObject;
    friend class SceneLoadingQueue;
    // Scene loading hooks (SceneLoadingQueue): an inactive root of `scene` that takes the objects
    // a build step creates at the root; its children becoming the scene's living roots; and the
    // removal behind UnloadSceneAsync (also of a scene whose load failed).
    GameObject* CreateStagingRoot(int scene, std::string name);
    void ActivateStaged(GameObject* staging, int scene, bool makeActive);
    void RemoveScene(int handle);
    void RunStarts();
    template <class Fn>
    void ForEachCallback(Fn&& fn);
    template <class Pred, class Fn>
    void ForEachComponent(Pred&& include, Fn&& fn);
    void ProcessDestroys();
    void CompactCallbacks();
    void FreeObject(GameObject* go);
    void ShutdownAll();
    GameObject* CloneTree(const GameObject& source, Transform* parent, class CloneMap& map,
                          std::vector<Component*>& copies);
    void DestroyNow(GameObject* go);
    void DestroyNow(Component* c);

    Clock _clock;
    std::unique_ptr<RoutineScheduler> _routines;
    std::unique_ptr<TweenManager> _tweens;
    std::vector<std::unique_ptr<WorldSystem>> _systems;
    std::unordered_map<std::type_index, std::size_t> _systemIndex;

    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Component*> _callbackOrder; // enabled components, null where one left
    std::size_t _callbackHoles = 0;
    std::vector<Component*> _pendingStarts;
    std::vector<Component*> _spareStarts; // RunStarts' batch storage between frames
    std::vector<Object*> _pendingDestroys;
    GameObject* _templateHolder = nullptr;
    std::vector<std::pair<int, std::string>> _scenes;
    int _activeScene = 1;
    int _nextScene = 2;
    std::unordered_map<std::string, GameObject*> _prototypes;
    std::unique_ptr<SceneLoadingQueue> _sceneLoading;
    Transform* _stagingParent = nullptr; // while a build step runs: where root objects go
    std::uint64_t _hierarchyVersion = 0;
    bool _quitRequested = false;
    bool _drawing = true;
    World* _previous = nullptr;
};

} // namespace Engine
