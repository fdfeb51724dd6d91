/*
 * Builds scenes from their listed steps, either one step per Advance or all at once in LoadNow,
 * and follows unloads until their objects are gone. Both ways of loading share Begin, RunStep and
 * Finish: Begin creates the scene and its staging root, RunStep builds under that root, and Finish
 * activates the result. Callers hold a shared operation, through which they read progress and may
 * hold back activation of a queued load.
 */
#include "engine/SceneLoadingQueue.h"

#include <stdexcept>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneLoadingOperation.h"
#include "engine/World.h"

namespace Engine {

namespace {
// Share of the progress that the build steps fill; the rest is the activation.
constexpr float kBuiltProgress = 0.9f;
} // namespace

std::shared_ptr<SceneLoadingOperation> SceneLoadingQueue::Load(std::string_view name) {
    const SceneLoading::Builder* builder = SceneLoading::Find(name);
    if (!builder) {
        Log::Error("No scene named '" + std::string(name) + "' is registered; it cannot be loaded");
        return std::make_shared<SceneLoadingOperation>();
    }
    _loads.push_back(Begin(name, *builder));
    return _loads.back().operation;
}

int SceneLoadingQueue::LoadNow(std::string_view name) {
    const SceneLoading::Builder* builder = SceneLoading::Find(name);
    if (!builder) throw std::runtime_error("No scene named '" + std::string(name) + "' is registered");
    // This load never enters _loads, so allowSceneActivation is not consulted, and unlike a queued
    // load it asks for the new scene to be made active.
    PendingLoad load = Begin(name, *builder);
    while (load.next < load.steps.Count()) RunStep(load);
    Finish(load, true);
    return load.operation->_scene;
}

SceneLoadingQueue::PendingLoad SceneLoadingQueue::Begin(std::string_view name, const SceneLoading::Builder& builder) {
    PendingLoad load;
    load.name = std::string(name);
    load.operation = std::make_shared<SceneLoadingOperation>();
    // The steps are listed before the scene is created, so a builder that throws leaves no empty
    // scene behind.
    builder(load.steps);
    const int handle = _world.CreateScene(load.name);
    load.operation->_scene = handle;
    load.staging = _world.CreateStagingRoot(handle, "[loading " + load.name + "]");
    // RunStep never runs for a scene without steps, so the built value has to be set here.
    if (load.steps.Count() == 0) load.operation->_progress = kBuiltProgress;
    return load;
}

// The scope object puts the former staging parent back even when the step throws, and lets a step
// that calls LoadNow return to its own staging root. With three steps the progress goes to about
// 0.3, then 0.6, then kBuiltProgress itself.
void SceneLoadingQueue::RunStep(PendingLoad& load) {
    struct StagingScope {
        World& world;
        Transform* previous;
        ~StagingScope() { world._stagingParent = previous; }
    } scope{_world, std::exchange(_world._stagingParent, &load.staging->transform())};
    load.steps.Run(load.next);
    ++load.next;
    // Exactly the built value after the last step: callers compare against it.
    load.operation->_progress = load.next == load.steps.Count()
                                    ? kBuiltProgress
                                    : kBuiltProgress * static_cast<float>(load.next) / static_cast<float>(load.steps.Count());
}

void SceneLoadingQueue::Finish(PendingLoad& load, bool makeActive) {
    // The operation turns done only after activation returns, so code run by the activation still
    // sees it as unfinished.
    _world.ActivateStaged(load.staging.Get(), load.operation->_scene, makeActive);
    load.operation->_progress = 1.f;
    load.operation->_done = true;
}

// Returns true while the load must stay queued. The last step and the activation can share one
// call: a three-step load that is allowed to activate is over on its third Advance.
bool SceneLoadingQueue::AdvanceLoad(PendingLoad& load) {
    if (!load.staging) {
        Log::Warning("The scene '" + load.name + "' was unloaded before it finished loading");
        return false;
    }
    if (load.next < load.steps.Count()) RunStep(load);
    if (load.next < load.steps.Count() || !load.operation->allowSceneActivation) return true;
    Finish(load, false);
    return false;
}

void SceneLoadingQueue::Advance() {
    // Unloads whose objects went at the end of an earlier frame are over.
    std::erase_if(_unloads, [this](const std::shared_ptr<SceneLoadingOperation>& op) {
        if (!_world.SceneRoots(op->_scene).empty()) return false;
        op->_progress = 1.f;
        op->_done = true;
        return true;
    });
    // A step may start another load: work on the loads of this frame apart from the list.
    std::vector<PendingLoad> loads;
    // A Load called from a step lands in the now empty _loads, so the references into loads stay
    // valid; such new loads are appended after the loop and get their first step in the next
    // Advance.
    loads.swap(_loads);
    std::vector<PendingLoad> kept;
    for (std::size_t i = 0; i < loads.size(); ++i) {
        try {
            if (AdvanceLoad(loads[i])) kept.push_back(std::move(loads[i]));
        } catch (...) {
            // The failed scene goes; the other loads carry on if the caller does.
            const int handle = loads[i].operation->_scene;
            // _loads was emptied by the swap, so it is rebuilt before rethrowing. If B of A, B, C
            // throws, an unfinished A is already in kept, C follows without having had its step,
            // and then come the loads started meanwhile.
            for (std::size_t k = i + 1; k < loads.size(); ++k) kept.push_back(std::move(loads[k]));
            for (PendingLoad& started : _loads) kept.push_back(std::move(started));
            _loads = std::move(kept);
            _world.RemoveScene(handle);
            throw;
        }
    }
    for (PendingLoad& started : _loads) kept.push_back(std::move(started));
    _loads = std::move(kept);
}

std::shared_ptr<SceneLoadingOperation> SceneLoadingQueue::Unload(int handle) {
    auto op = std::make_shared<SceneLoadingOperation>();
    op->_scene = handle;
    // A refused unload comes back already done, so a caller waiting on it does not wait forever.
    if (handle == 0 || handle == World::kPersistentScene || !_world.SceneName(handle)) {
        Log::Warning("No loaded scene " + std::to_string(handle) + " to unload");
        op->_progress = 1.f;
        op->_done = true;
        return op;
    }
    _world.RemoveScene(handle);
    _unloads.push_back(op);
    return op;
}

// Only the queue's own references go: operations held by callers stay valid but no longer advance,
// and no scene is removed here.
void SceneLoadingQueue::Clear() {
    _loads.clear();
    _unloads.clear();
}

} // namespace Engine
