#pragma once
// ---------------------------------------------------------------------------
// CameraContent: shows a piece of the world only while its camera is on.
//
// Placed on a camera's object, it switches `content` on when the camera's
// object becomes active and off when it goes inactive. The cinematic
// scenery lives far from the arenas and nobody but the cinematic camera
// ever sees it, so while a match is played through the game camera the
// scenery costs neither draw calls nor frame time; when the cinematic
// camera comes back the scenery resumes, and whichever cinematic is chosen
// starts from its beginning.
// ---------------------------------------------------------------------------
#include "engine/Component.h"
#include "engine/GameObject.h"

namespace Scrumble::Game {

class CameraContent : public Engine::Behaviour<CameraContent> {
public:
    // Shown with the camera; a weak reference, since the content may live in another root that the
    // world frees first when it shuts down.
    Engine::Ref<Engine::GameObject> content;

    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const Engine::CloneMap& map) override;
};

} // namespace Scrumble::Game
