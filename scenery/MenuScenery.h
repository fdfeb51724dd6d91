#pragma once
// ---------------------------------------------------------------------------
// MenuScenery: the visual part of the menu scene — the camera manager with
// its two cameras, the sun, and the cinematic stage — built in one call, so
// the executable shows the intro behind the menu from its first frame.
//
//   <parent>
//     CameraManager        CameraManager, state Menu
//       CameraTracker      the game camera's tracking point
//       MainCamera         tag "MainCamera": Camera + VirtualCamera (following the
//                          tracker); inactive until a match switches to it
//       CinematicCamera    Camera + CameraContent (shows the stage while on)
//     Sun                  the scene's Light
//     CinematicStage       see CinematicScenery; the intro plays
//
// The match director's references are the caller's to set:
//   director->cameraManager = scenery.cameraManager;
//   director->cinematicStage = scenery.cinematicStage;
// and, once the player's kart exists, the rig may aim at it:
//   scenery.virtualCamera->lookAt = &director->player->transform();
// Without a lookAt the game camera keeps the rotation given here, which
// looks at the point the tracker stands behind (the tracker's offset from the
// kart, cameraDistance back and cameraHeight up, is fixed in world axes).
// ---------------------------------------------------------------------------
#include "engine/EngineForward.h"

namespace Scrumble::Game {

class CameraManager;
class CinematicStage;
class VirtualCamera;

struct MenuSceneryParts {
    CameraManager* cameraManager = nullptr;
    CinematicStage* cinematicStage = nullptr;
    VirtualCamera* virtualCamera = nullptr;
    Engine::Camera* mainCamera = nullptr;
    Engine::Camera* cinematicCamera = nullptr;
    Engine::Light* sun = nullptr;
};

class MenuScenery {
public:
    MenuScenery() = delete;

    static constexpr float kGameFieldOfView = 55.f;

    // Builds the parts above under `parent` (null: at the scene's root) in the current world.
    static MenuSceneryParts Build(Engine::Transform* parent);
};

// The same as MenuScenery::Build, under the name the executable's scene set-up calls.
MenuSceneryParts BuildSceneryForMenu(Engine::Transform* parent);

} // namespace Scrumble::Game
