#pragma once
// ---------------------------------------------------------------------------
// CameraManager: which of the game scene's two cameras looks at the world,
// and where the game camera's rig is told to go.
//
// The game camera (`mainCamera`) is driven by a VirtualCamera rig that
// smooths towards `cameraTracker`; this manager only moves that tracking
// point, to the framing point + (0, cameraHeight, -cameraDistance), fixed in
// world axes, so the arena is always seen from its -z side. The framing
// point is the player's kart, moved a little along its way (up to
// kLookAheadMax, kLookAheadSeconds of its speed) and part of the way
// (kOpponentPull) toward the nearest live opponent within kOpponentReach,
// so that the arena edge ahead and the fight nearby are in the picture; a
// standing kart with nobody near is framed straight on. Every
// kart raises OnPlayerMoving after each physics step in which it may move;
// the manager listens while enabled and follows only the player's kart.
//
// The menu and result cinematics are seen through `cinematicCamera`.
// ChangeCamera(Game) places the tracker before the game camera is switched
// on, so the rig's first picture already looks at the player. The state
// starts at Menu; which camera object is active at start is scene data.
//
// The player's kart is GameDirector::instance->player; without a director
// or a player there is nothing to follow and the tracker stays put.
// ---------------------------------------------------------------------------
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/EngineForward.h"

namespace Scrumble::Game {

class VirtualCamera;

class CameraManager : public Engine::Behaviour<CameraManager> {
public:
    enum class CameraState : std::int32_t {
        Menu = 0, // the cinematic camera is active
        Game = 1, // the game camera is active
    };

    // The tuning offset of the tracker from the player's kart.
    struct CameraOffset {
        float distance = 0.f; // behind the kart, along -z
        float height = 0.f;   // above the kart
    };
    // The game camera's axes laid flat on the ground (unit length, or zero when too short).
    struct GroundDirections {
        glm::vec3 forward{0.f};
        glm::vec3 right{0.f};
    };

    Engine::Transform* cameraTracker = nullptr;  // the point the game camera's rig follows
    Engine::Camera* mainCamera = nullptr;        // the game camera; labels and hints face it
    Engine::Camera* cinematicCamera = nullptr;   // the camera of the menu and result cinematics
    VirtualCamera* virtualCamera = nullptr;      // the rig that drives mainCamera

    // Switches to the cinematic camera (Menu) or the game camera (Game); other values only
    // change the recorded state.
    void ChangeCamera(CameraState newState);
    static constexpr float kLookAheadSeconds = 0.35f;
    static constexpr float kLookAheadMax = 5.f;
    static constexpr float kOpponentReach = 32.f;
    static constexpr float kOpponentPull = 0.4f;

    // Puts `tracker` at the framing point + (0, height, -distance).
    void TrackCameraPosition(Engine::Transform* tracker);
    // Puts cameraTracker behind the player (the tutorial's set-up).
    void Setup();
    // The handler of the hub's OnPlayerMoving: follows the player's kart only.
    void CameraFollowCheckPoint(std::int32_t bunzoId);
    // cameraDistance and cameraHeight of the tuning (zero without a GameInfoManager).
    CameraOffset CameraPosition() const;
    // mainCamera's forward and right with y dropped, normalised (the tutorial's hand hints).
    GroundDirections CameraDirection() const;
    // Kept for the scene's bindings; the rig is configured by the scene.
    void ConfigureCamera() {}

    CameraState GetCameraState() const { return _cameraState; }

    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    // The player's kart with the look-ahead and the pull toward the nearest opponent.
    glm::vec3 FramingPoint() const;

    CameraState _cameraState = CameraState::Menu;
};

} // namespace Scrumble::Game
