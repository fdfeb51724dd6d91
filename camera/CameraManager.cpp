/*
 * Switches between the two cameras and moves the tracking point that the game camera's rig
 * follows. While enabled, it is driven by the movement event: the handler drops other karts' ids,
 * then the tracker is set to the framing point plus the tuning offset. Player, opponents and
 * tuning are looked up afresh on each update, so no match data is kept here.
 */
#include "camera/CameraManager.h"

#include <glm/geometric.hpp>

#include "camera/VirtualCamera.h"
#include "core/EventsManager.h"
#include "core/MatchState.h"
#include "core/GameInfoManager.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "ai/AIManager.h"
#include "karts/BunzoAIController.h"
#include "engine/physics/Rigidbody.h"
#include "karts/PlayerController.h"

namespace Scrumble::Game {

namespace {
// Below this length a flattened axis has no usable direction.
constexpr float kMinDirectionLength = 1e-5f;

// y is dropped before measuring, so (3, 7, 4) has length 5 and gives (0.6, 0, 0.8). A vertical or
// zero vector gives zero instead of a division by almost nothing.
glm::vec3 FlatNormalized(glm::vec3 v) {
    v.y = 0.f;
    const float length = glm::length(v);
    return length < kMinDirectionLength ? glm::vec3(0.f) : v / length;
}

} // namespace

void CameraManager::ChangeCamera(CameraState newState) {
    _cameraState = newState;
    switch (newState) {
    case CameraState::Menu:
        // In both cases the new camera goes on before the old one goes off, so the switch does not
        // pass through a state with both turned off.
        Engine::SetObjectActive(cinematicCamera, true);
        Engine::SetObjectActive(mainCamera, false);
        break;
    case CameraState::Game:
        // The tracker first, so the rig wakes up behind the player.
        TrackCameraPosition(cameraTracker);
        Engine::SetObjectActive(mainCamera, true);
        Engine::SetObjectActive(cinematicCamera, false);
        break;
    }
}

// Dereferences the current match and its player unchecked; TrackCameraPosition tests both before
// calling.
glm::vec3 CameraManager::FramingPoint() const {
    const MatchState* director = MatchState::current;
    const Bunzo::PlayerController& player = *director->player;
    const glm::vec3 own = player.transform().Position();
    glm::vec3 shift{0.f};
    // A gentle look ahead along the kart's way, so the arena edge in front shows in time.
    if (player.myRb) {
        // Direction and speed both ignore vertical motion. A ground speed of 10 shifts the point
        // by 3.5; a speed of 20 would give 7 and is capped at 5.
        shift = FlatNormalized(player.myRb->Velocity()) *
                glm::min(glm::length(glm::vec2(player.myRb->Velocity().x, player.myRb->Velocity().z)) * kLookAheadSeconds,
                         kLookAheadMax);
    }
    // The nearest opponent within reach pulls the framing part of the way toward it.
    if (director->aiManager) {
        // Starting at the reach lets one comparison both filter and pick the minimum; an opponent
        // exactly 32 away is ignored.
        float nearest = kOpponentReach;
        glm::vec3 toNearest{0.f};
        for (const Bunzo::BunzoAIController* ai : director->aiManager->AiControllers()) {
            if (!ai || !ai->gameObject()->ActiveInHierarchy()) continue;
            glm::vec3 to = ai->transform().Position() - own;
            to.y = 0.f;
            const float distance = glm::length(to);
            if (distance < nearest) {
                nearest = distance;
                toNearest = to;
            }
        }
        // An opponent 20 away adds 8 units toward it. With nobody in reach toNearest is still zero
        // and only the look-ahead remains.
        shift += toNearest * kOpponentPull;
    }
    return own + shift;
}

void CameraManager::TrackCameraPosition(Engine::Transform* tracker) {
    const MatchState* director = MatchState::current;
    if (!tracker || !director || !director->player) return;
    const CameraOffset offset = CameraPosition();
    // For a standing kart at (2, 0, 3) with nobody near, height 15 and distance 10 put the tracker
    // at (2, 15, -7).
    tracker->SetPosition(FramingPoint() + glm::vec3(0.f, offset.height, -offset.distance));
}

void CameraManager::Setup() { TrackCameraPosition(cameraTracker); }

void CameraManager::CameraFollowCheckPoint(std::int32_t bunzoId) {
    const MatchState* director = MatchState::current;
    // Opponents influence the framing, but their own events do not move the tracker; it is
    // recomputed on the player's event.
    if (!director || !director->player || director->player->bunzoData.BunzoId != bunzoId) return;
    TrackCameraPosition(cameraTracker);
}

CameraManager::CameraOffset CameraManager::CameraPosition() const {
    const GameInfoManager* info = GameInfoManager::instance;
    if (!info) return {};
    // The values fill CameraOffset in field order, distance before height; both are floats, so a
    // swap would still compile.
    return {info->gameplayParams.cameraDistance, info->gameplayParams.cameraHeight};
}

CameraManager::GroundDirections CameraManager::CameraDirection() const {
    if (!mainCamera) return {};
    const Engine::Transform& t = mainCamera->transform();
    return {FlatNormalized(t.Forward()), FlatNormalized(t.Right())};
}

void CameraManager::OnEnable() { EventsManager::OnPlayerMoving.Subscribe(this, &CameraManager::CameraFollowCheckPoint); }

void CameraManager::OnDisable() {
    // Must name the same object and method as OnEnable, because entries are matched by that pair.
    EventsManager::OnPlayerMoving.Unsubscribe(this, &CameraManager::CameraFollowCheckPoint);
}

void CameraManager::RemapReferences(const Engine::CloneMap& map) {
    map.Remap(cameraTracker, mainCamera, cinematicCamera, virtualCamera);
}

} // namespace Scrumble::Game
