#pragma once
// ---------------------------------------------------------------------------
// SceneLoading: the scenes of the game, registered by name as builders.
//
// A builder does not build a scene at once: it lists the steps that build
// it, in order ("managers", "templates", "interface", ...). A load runs one
// step per frame (World::LoadSceneAsync), so its progress is real and no
// frame carries the whole scene, or all steps in one go (World::LoadScene).
//
// While a scene is being built its objects are dormant: every object a step
// creates at the root is placed under an inactive staging root of the new
// scene, so nothing of it wakes, starts or ticks. When the load is allowed
// to activate, the staged objects become the scene's roots in creation
// order and come alive together: Awake and OnEnable root by root, Start
// before their first frame callback. Steps therefore wire references freely
// and leave what needs the living scene to the components' own Awake/Start.
// An object a step detaches to the root itself comes alive at once; steps
// keep their objects under the roots they create.
// ---------------------------------------------------------------------------
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/NamedRegistry.h"

namespace Engine {

class SceneLoading {
public:
    // The ordered build steps of one scene, each named for the log.
    class Steps {
    public:
        void Add(std::string name, std::function<void()> step) {
            _steps.push_back({std::move(name), std::move(step)});
        }
        std::size_t Count() const { return _steps.size(); }
        const std::string& Name(std::size_t index) const { return _steps[index].first; }
        void Run(std::size_t index) const { _steps[index].second(); }

    private:
        std::vector<std::pair<std::string, std::function<void()>>> _steps;
    };

    // Lists the steps of a fresh build; called at the start of every load of the scene.
    using Builder = std::function<void(Steps&)>;

    static void Register(std::string name, Builder builder) { Scenes().Set(std::move(name), std::move(builder)); }
    static void Unregister(std::string_view name) { Scenes().Remove(name); }
    static const Builder* Find(std::string_view name) { return Scenes().Find(name); }

private:
    static NamedRegistry<Builder>& Scenes() { return NamedRegistry<Builder>::Of<SceneLoading>(); }
};

} // namespace Engine
