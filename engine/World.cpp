/*
 * Owns the objects, scenes and template prototypes of a running game and drives them frame by
 * frame. Frame runs its phases in a fixed order, reaching components through _callbackOrder and
 * _pendingStarts and systems through the hooks in _systems. Destruction is split in two: Destroy
 * only queues, and ProcessDestroys frees at the end of the frame, so callbacks can still reach
 * objects destroyed earlier in it. Prototypes and scenes being built sleep under inactive roots;
 * copying brings the former into play, re-parenting the latter.
 */
#include "engine/World.h"

#include <stdexcept>
#include <utility>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/RoutineScheduler.h"
#include "engine/SceneLoadingOperation.h"
#include "engine/SceneLoadingQueue.h"
#include "engine/Templates.h"
#include "engine/tween/TweenManager.h"

namespace Engine {

namespace {
// The newest world is on top; each world keeps the one it displaced in _previous, which forms a
// stack.
World* g_current = nullptr;
// A step is due when game time reaches it to within this; frame lengths in float carry such errors.
constexpr double kStepTolerance = 1e-6;
} // namespace

World::World()
    : _routines(std::make_unique<RoutineScheduler>(_clock)), _tweens(std::make_unique<TweenManager>(_clock)),
      _sceneLoading(std::make_unique<SceneLoadingQueue>(*this)) {
    _previous = g_current;
    g_current = this;
    _scenes.emplace_back(1, "Main");
}

World::~World() {
    ShutdownAll();
    if (g_current == this) g_current = _previous;
}

World& World::Current() {
    if (!g_current) throw std::logic_error("No engine world exists");
    return *g_current;
}

bool World::HasCurrent() { return g_current != nullptr; }

void World::Frame(float unscaledDelta) {
    // (1) scene loading, pending starts, work handed over by other threads, input events
    _clock.BeginFrame(unscaledDelta);
    _sceneLoading->Advance();
    RunStarts();
    MainThread::RunPending();
    // By index: a system created by another's hook must not invalidate the walk.
    for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i]->OnInput();

    // (2) fixed steps: FixedUpdate callbacks, the physics systems, then the game-time waits and
    // delayed calls that this step reaches. Steps follow the frame's game time, kept in double, so
    // the same game time gives the same steps however it was cut into frames.
    while (_clock.FixedTime() + Clock::kFixedStep <= _clock.FrameGameTime() + kStepTolerance) {
        _clock.BeginFixedStep();
        RunStarts();
        ForEachCallback([](Component* c) { c->FixedUpdate(); });
        for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i]->OnFixedStep(Clock::kFixedStep);
        _routines->RunDueInStep();
        for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i]->OnAfterFixedStep();
        _clock.EndFixedStep();
    }

    // (3) Update
    RunStarts();
    ForEachCallback([](Component* c) { c->Update(); });
    // (4) timed routines and delayed calls that are due
    _routines->RunDue();
    // (5) tweens
    _tweens->Update(_clock.DeltaTime(), _clock.UnscaledDeltaTime());
    // (6) LateUpdate
    RunStarts();
    ForEachCallback([](Component* c) { c->LateUpdate(); });
    // (7) render
    if (_drawing) {
        for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i]->OnRender();
    }
    // (8) end-of-frame routines
    _routines->RunEndOfFrame();
    // (9) deferred destroys
    ProcessDestroys();
    // Left to the end because it moves slots, which would make a running ForEachCallback skip
    // components.
    CompactCallbacks();
}

template <class Fn>
void World::ForEachCallback(Fn&& fn) {
    // Components enabled during this phase sit past `count` and join from the next phase.
    const std::size_t count = _callbackOrder.size();
    // Indexed, since a callback may register components and reallocate the list.
    // UnregisterCallbacks only nulls a slot and compaction waits, so positions hold during the
    // walk.
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = _callbackOrder[i];
        if (c && c->_started) fn(c);
    }
}

void World::RunStarts() {
    if (_pendingStarts.empty()) return;
    // The two lists trade storage batch by batch and the spare one is kept, so pooled objects
    // coming back into play (projectiles, trampolines) queue their starts without allocating.
    std::vector<Component*> batch;
    batch.swap(_spareStarts);
    // A Start may queue more; they land in the emptied _pendingStarts and run in the next round,
    // so the loop ends only when a round adds none.
    while (!_pendingStarts.empty()) {
        batch.swap(_pendingStarts);
        for (Component* c : batch) {
            // Skips a component queued twice or disabled before its turn. A disabled one leaves
            // the queue here, so it needs another QueueStart to start later.
            if (c->_started || !c->_enabledState) continue;
            // Set first so that a repeat entry, even one queued from inside Start, does not run it
            // twice.
            c->_started = true;
            c->Start();
        }
        batch.clear();
    }
    if (batch.capacity() > _spareStarts.capacity()) _spareStarts.swap(batch);
}

void World::RegisterCallbacks(Component* c) {
    if (c->_callbackSlot != SIZE_MAX) return;
    c->_callbackSlot = _callbackOrder.size();
    _callbackOrder.push_back(c);
}

void World::UnregisterCallbacks(Component* c) {
    if (c->_callbackSlot == SIZE_MAX) return;
    // Leaves a hole instead of erasing, as erasing would shift later components under a walk and
    // make their _callbackSlot wrong.
    _callbackOrder[c->_callbackSlot] = nullptr;
    c->_callbackSlot = SIZE_MAX;
    ++_callbackHoles;
}

void World::QueueStart(Component* c) { _pendingStarts.push_back(c); }

void World::CompactCallbacks() {
    if (_callbackHoles == 0) return;
    std::size_t out = 0;
    for (Component* c : _callbackOrder) {
        if (!c) continue;
        c->_callbackSlot = out;
        // The write position never passes the read position, so packing in place loses nothing and
        // keeps the order: [A, null, B] becomes [A, B], with B's slot going from 2 to 1.
        _callbackOrder[out++] = c;
    }
    _callbackOrder.resize(out);
    _callbackHoles = 0;
}

GameObject* World::CreateObject(std::string name, Transform* parent) {
    // A scene being built keeps what its steps create dormant under its staging root.
    if (!parent) parent = _stagingParent;
    auto go = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = go.get();
    raw->_worldIndex = _objects.size();
    raw->_scene = _activeScene;
    _objects.push_back(std::move(go));
    if (parent) raw->_transform.SetParent(parent, false);
    raw->PropagateActivity();
    return raw;
}

void World::Destroy(Object* object) {
    if (!object || object->IsDestroyed()) return;
    object->MarkDestroyRequested();
    _pendingDestroys.push_back(object);
}

void World::ProcessDestroys() {
    // OnDestroy handlers may destroy more; those go in the same pass.
    while (!_pendingDestroys.empty()) {
        std::vector<std::shared_ptr<ObjectToken>> batch;
        batch.reserve(_pendingDestroys.size());
        // A token outlives its object and reads null once the object is freed. With a parent and
        // then its child queued, destroying the parent frees the child too, and the child's own
        // entry is skipped instead of touching freed memory.
        for (Object* o : _pendingDestroys) batch.push_back(o->Token());
        _pendingDestroys.clear();
        for (const auto& token : batch) {
            Object* o = token->object;
            if (!o) continue; // already freed with an ancestor
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                DestroyNow(go);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                DestroyNow(c);
            }
        }
    }
}

namespace {
void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* child : go->transform().Children()) CollectSubtree(child->gameObject(), out);
}
} // namespace

void World::DestroyNow(GameObject* go) {
    std::vector<GameObject*> subtree;
    CollectSubtree(go, subtree);
    // First disabled: every live component of the subtree sees OnDisable.
    for (GameObject* g : subtree) {
        for (std::size_t i = 0; i < g->_components.size(); ++i) {
            Component* c = g->_components[i].get();
            c->_destroyed = true;
            c->UpdateEnabledState();
        }
    }
    // A second pass, so that an OnDestroy finds the whole subtree disabled but still in memory.
    // Routines and delayed calls are stopped before it, so none that was waiting resumes on a
    // destroyed component.
    for (GameObject* g : subtree) {
        for (std::size_t i = 0; i < g->_components.size(); ++i) {
            Component* c = g->_components[i].get();
            _routines->StopAll(c);
            _routines->CancelInvokes(c);
            // A component that never woke, as in a prototype, has no Awake to undo.
            if (c->_awoken) c->OnDestroy();
        }
    }
    // FreeObject clears the doomed links without touching the surviving parent, so that parent's
    // child list must drop the subtree root here.
    go->_transform.DetachFromParent();
    FreeObject(go);
}

void World::DestroyNow(Component* c) {
    GameObject* go = c->_gameObject;
    c->_destroyed = true;
    c->UpdateEnabledState();
    _routines->StopAll(c);
    _routines->CancelInvokes(c);
    if (c->_awoken) c->OnDestroy();
    // The queue holds raw pointers, and the erase below frees the component.
    std::erase(_pendingStarts, c);
    auto& list = go->_components;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == c) {
            list.erase(it);
            break;
        }
    }
}

void World::FreeObject(GameObject* go) {
    const std::vector<Transform*> children = go->_transform.Children();
    for (Transform* child : children) FreeObject(child->gameObject());
    for (const auto& c : go->_components) std::erase(_pendingStarts, c.get());
    // Swap-remove from the world's list; the unique_ptr frees the object and its components.
    const std::size_t index = go->_worldIndex;
    // The index was read after the children went, because their swap-removes can move this object
    // to another place. Freeing index 1 of five moves the object at 4 to 1 and updates its
    // _worldIndex.
    std::unique_ptr<GameObject> doomed = std::move(_objects[index]);
    if (index != _objects.size() - 1) {
        _objects[index] = std::move(_objects.back());
        _objects[index]->_worldIndex = index;
    }
    _objects.pop_back();
    doomed->_transform._children.clear();
    doomed->_transform._parent = nullptr;
}

GameObject* World::Find(std::string_view name) const {
    for (const auto& go : _objects) {
        // Inactive objects are passed over, which hides prototypes and staged scenes. Among
        // duplicate names the first in _objects wins, and swap-removes change that order, so which
        // one is returned can vary.
        if (go->Name() == name && go->ActiveInHierarchy() && !go->IsDestroyed()) return go.get();
    }
    return nullptr;
}

std::vector<GameObject*> World::FindWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& go : _objects) {
        if (go->CompareTag(tag) && go->ActiveInHierarchy() && !go->IsDestroyed()) out.push_back(go.get());
    }
    return out;
}

std::vector<GameObject*> World::RootObjects() const {
    std::vector<GameObject*> out;
    for (const auto& go : _objects) {
        // The template holder is left out, so scene listings and scene removal do not see
        // prototypes; ShutdownAll destroys it separately.
        if (!go->_transform.Parent() && go.get() != _templateHolder) out.push_back(go.get());
    }
    return out;
}

GameObject* World::CloneTree(const GameObject& source, Transform* parent, CloneMap& map,
                             std::vector<Component*>& copies) {
    GameObject* go = CreateObject(source.Name(), parent);
    if (!parent) {
        // The copy's root stays inactive until the whole copy is wired up.
        go->_activeSelf = false;
        // Set directly instead of through SetActive: the object has no components yet to notify,
        // and those attached in this subtree then stay asleep.
        go->_activeInHierarchy = false;
    } else {
        go->_activeSelf = source._activeSelf;
    }
    go->_layer = source._layer;
    go->_tag = source._tag;
    go->_transform._localPosition = source._transform._localPosition;
    go->_transform._localRotation = source._transform._localRotation;
    go->_transform._localScale = source._transform._localScale;
    go->_transform.MarkDirty();
    map.Add(&source, go);
    map.Add(&source._transform, &go->_transform);
    for (const auto& c : source._components) {
        if (c->_destroyed) continue;
        std::unique_ptr<Component> copy = c->Clone();
        map.Add(c.get(), copy.get());
        copies.push_back(copy.get());
        go->Attach(std::move(copy));
    }
    for (const Transform* child : source._transform.Children()) {
        CloneTree(*child->gameObject(), &go->_transform, map, copies);
    }
    return go;
}

GameObject* World::Instantiate(const GameObject& original, Transform* parent, const glm::vec3* position,
                               const glm::quat* rotation) {
    CloneMap map;
    std::vector<Component*> copies;
    GameObject* root = CloneTree(original, nullptr, map, copies);
    // Waits for the full tree, since a component may refer to an object cloned after it.
    for (Component* c : copies) c->RemapReferences(map);
    if (parent) root->_transform.SetParent(parent, false);
    if (position) root->_transform.SetPosition(*position);
    if (rotation) root->_transform.SetRotation(*rotation);
    // Wakes the copy last, with its references and placement settled. It takes the original's own
    // flag, so a prototype that sleeps only because of its holder yields an active copy.
    root->SetActive(original._activeSelf);
    return root;
}

GameObject* World::TemplatePrototype(std::string_view path) {
    // Cached per path for this world, so later registry changes do not affect a built prototype. A
    // builder that throws or returns null leaves no entry, and the next call tries again.
    auto it = _prototypes.find(std::string(path));
    if (it != _prototypes.end()) return it->second;
    // Prototypes belong to the world, not to a scene that may be loading right now.
    Transform* const staging = std::exchange(_stagingParent, nullptr);
    struct Restore {
        World& world;
        Transform* staging;
        ~Restore() { world._stagingParent = staging; }
    } restore{*this, staging};
    const Templates::Builder* builder = Templates::Find(path);
    if (!builder) throw std::runtime_error("No object template is registered under '" + std::string(path) + "'");
    if (!_templateHolder) {
        _templateHolder = CreateObject("[templates]");
        // Made inactive before the builder runs, so components created under the holder do not
        // wake.
        _templateHolder->SetActive(false);
    }
    GameObject* prototype = (*builder)(&_templateHolder->_transform);
    if (!prototype) throw std::runtime_error("The object template '" + std::string(path) + "' built nothing");
    if (prototype->_transform.Parent() != &_templateHolder->_transform) {
        prototype->_transform.SetParent(&_templateHolder->_transform, false);
    }
    _prototypes.emplace(std::string(path), prototype);
    return prototype;
}

GameObject* World::InstantiateTemplate(std::string_view path, Transform* parent) {
    return Instantiate(*TemplatePrototype(path), parent);
}

int World::CreateScene(std::string name) {
    const int handle = _nextScene++;
    _scenes.emplace_back(handle, std::move(name));
    return handle;
}

void World::SetActiveScene(int handle) {
    // An unknown handle is ignored and the active scene stays as it was.
    if (SceneName(handle)) _activeScene = handle;
}

const std::string* World::SceneName(int handle) const {
    for (const auto& [h, name] : _scenes) {
        if (h == handle) return &name;
    }
    return nullptr;
}

// Returns 0 when nothing matches. CreateScene allows duplicate names, and the earliest entry wins.
int World::FindScene(std::string_view name) const {
    for (const auto& [h, n] : _scenes) {
        if (n == name) return h;
    }
    return 0;
}

std::vector<int> World::LoadedScenes() const {
    std::vector<int> out;
    for (const auto& entry : _scenes) out.push_back(entry.first);
    return out;
}

std::vector<GameObject*> World::SceneRoots(int handle) const {
    std::vector<GameObject*> out;
    for (GameObject* root : RootObjects()) {
        // Only roots are compared: re-parenting under another object does not update a stored
        // _scene, and Transform::SetParent refreshes it when the object becomes a root again.
        if (root->_scene == handle) out.push_back(root);
    }
    return out;
}

int World::LoadScene(std::string_view name) { return _sceneLoading->LoadNow(name); }

std::shared_ptr<SceneLoadingOperation> World::LoadSceneAsync(std::string_view name) {
    return _sceneLoading->Load(name);
}

std::shared_ptr<SceneLoadingOperation> World::UnloadSceneAsync(int handle) { return _sceneLoading->Unload(handle); }

std::shared_ptr<SceneLoadingOperation> World::UnloadSceneAsync(std::string_view name) {
    return _sceneLoading->Unload(FindScene(name));
}

GameObject* World::CreateStagingRoot(int scene, std::string name) {
    // Cleared for the moment so that this root is not placed under another load's staging root.
    Transform* const staging = std::exchange(_stagingParent, nullptr);
    GameObject* root = CreateObject(std::move(name));
    _stagingParent = staging;
    root->SetActive(false);
    root->_scene = scene;
    return root;
}

void World::ActivateStaged(GameObject* staging, int scene, bool makeActive) {
    // Root objects that the waking components create join the waking scene.
    const int previous = _activeScene;
    _activeScene = scene;
    // A copy, because each SetParent below removes an entry from the live list. An Awake may also
    // move a later sibling elsewhere, hence the parent check.
    const std::vector<Transform*> staged = staging->_transform.Children();
    for (Transform* t : staged) {
        if (t->Parent() == &staging->_transform) t->SetParent(nullptr, true); // a root of `scene`, alive
    }
    // A waking component may have removed the previous scene; in that case the new scene stays
    // active even without makeActive.
    if (!makeActive && SceneName(previous)) _activeScene = previous;
    if (staging->_transform.Children().empty()) {
        DestroyNow(staging);
    } else {
        Destroy(staging); // what an Awake put back under it goes with it
    }
}

void World::RemoveScene(int handle) {
    for (GameObject* root : SceneRoots(handle)) Destroy(root);
    std::erase_if(_scenes, [handle](const auto& entry) { return entry.first == handle; });
    // Falls back to the scene added last, or 0 when none is left: removing active scene 3 from 1,
    // 2, 3 activates 2.
    if (_activeScene == handle) _activeScene = _scenes.empty() ? 0 : _scenes.back().first;
}

template <class Pred, class Fn>
void World::ForEachComponent(Pred&& include, Fn&& fn) {
    // Handlers may create objects; walk by index over what exists now.
    const std::size_t objectCount = _objects.size();
    for (std::size_t i = 0; i < objectCount && i < _objects.size(); ++i) {
        GameObject* go = _objects[i].get();
        for (std::size_t k = 0; k < go->_components.size(); ++k) {
            Component* c = go->_components[k].get();
            if (include(c)) fn(c);
        }
    }
}

void World::NotifyQuit() {
    // Disabled components hear of quitting too, as long as they woke once; pause and focus reach
    // only enabled ones.
    ForEachComponent([](Component* c) { return c->_awoken && !c->_destroyed; },
                     [](Component* c) { c->OnApplicationQuit(); });
}

void World::NotifyPause(bool paused) {
    ForEachComponent([](Component* c) { return c->_enabledState; },
                     [paused](Component* c) { c->OnApplicationPause(paused); });
}

void World::NotifyFocus(bool focused) {
    ForEachComponent([](Component* c) { return c->_enabledState; },
                     [focused](Component* c) { c->OnApplicationFocus(focused); });
}

void World::ShutdownAll() {
    _sceneLoading->Clear();
    for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i]->OnWorldShutdown();
    // Destroy every object the regular way, so components unsubscribe and let go of what they hold.
    for (GameObject* root : RootObjects()) Destroy(root);
    if (_templateHolder) Destroy(_templateHolder);
    // Runs while routines, tweens and systems still exist, since OnDisable and OnDestroy handlers
    // may use them.
    ProcessDestroys();
    _prototypes.clear();
    _tweens->KillAll();
    _routines->Clear();
    _objects.clear();
    _systems.clear();
    _systemIndex.clear();
}

} // namespace Engine
