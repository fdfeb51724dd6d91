#pragma once
// ---------------------------------------------------------------------------
// SceneLoadingQueue: the world's scene loads and unloads in flight.
//
// The world advances it once per frame, first thing in the frame: each load
// runs its next build step, and a built load that is allowed to activate
// brings its scene to life, so the new components start before that
// frame's first callbacks. An unload is reported done in the frame after
// the one whose end destroyed the scene's objects. See SceneLoading.
// ---------------------------------------------------------------------------
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/SceneLoading.h"

namespace Engine {

class GameObject;
class SceneLoadingOperation;
class World;

class SceneLoadingQueue {
public:
    explicit SceneLoadingQueue(World& world) : _world(world) {}

    std::shared_ptr<SceneLoadingOperation> Load(std::string_view name);
    // Builds and activates the scene within this call; returns its handle. Throws when no
    // scene of that name is registered.
    int LoadNow(std::string_view name);
    std::shared_ptr<SceneLoadingOperation> Unload(int handle);
    // One frame's work (see above).
    void Advance();
    // Drops everything in flight (the world is shutting down).
    void Clear();

private:
    struct PendingLoad {
        std::shared_ptr<SceneLoadingOperation> operation;
        SceneLoading::Steps steps;
        std::size_t next = 0;
        Ref<GameObject> staging;
        std::string name;
    };

    PendingLoad Begin(std::string_view name, const SceneLoading::Builder& builder);
    // Runs the load's next step with root objects going under its staging root.
    void RunStep(PendingLoad& load);
    void Finish(PendingLoad& load, bool makeActive);
    // False when the load has been dropped (its scene was unloaded meanwhile).
    bool AdvanceLoad(PendingLoad& load);

    World& _world;
    std::vector<PendingLoad> _loads;
    std::vector<std::shared_ptr<SceneLoadingOperation>> _unloads;
};

} // namespace Engine
