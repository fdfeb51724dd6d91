#pragma once
// ---------------------------------------------------------------------------
// SceneLoadingOperation: the caller's view of a scene load or unload that
// runs over several frames.
//
// A load's progress runs from 0 to 0.9 while its steps build the scene
// (0.9 = built, waiting for activation); with allowSceneActivation true it
// then activates, progress becomes 1 and isDone true. Setting
// allowSceneActivation false before the build ends holds the scene dormant
// at 0.9 for as long as the caller wants. An unload is done once the
// scene's objects are gone. A load of an unknown scene never progresses
// (and says so in the log once).
// ---------------------------------------------------------------------------

namespace Engine {

class SceneLoadingOperation {
public:
    bool allowSceneActivation = true;

    float Progress() const { return _progress; }
    bool IsDone() const { return _done; }
    // The scene's handle; 0 when there is no such scene.
    int Scene() const { return _scene; }

private:
    friend class SceneLoadingQueue;
    float _progress = 0.f;
    bool _done = false;
    int _scene = 0;
};

} // namespace Engine
