#include "scenery/MenuScenery.h"

#include <glm/glm.hpp>

#include "camera/CameraContent.h"
#include "camera/CameraManager.h"
#include "scenery/CinematicScenery.h"
#include "camera/CinematicStage.h"
#include "camera/VirtualCamera.h"
#include "core/GameInfoManager.h"
#include "engine/GameObject.h"
#include "engine/MathUtil.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"

namespace Scrumble::Game {

namespace {
// The sun comes from behind the player's left shoulder, high up, so karts throw their light sides
// towards the camera and their shadows forward.
constexpr glm::vec3 kSunAngles{52.f, 35.f, 0.f};

// Looking down at the arena when the tuning gives no offset to aim along.
constexpr glm::vec3 kDefaultGameCameraAngles{40.f, 0.f, 0.f};

// The rotation that looks from the tracker at the kart it stands behind.
glm::quat GameCameraRotation() {
    const GameInfoManager* info = GameInfoManager::instance;
    const glm::vec3 toKart = info ? glm::vec3(0.f, -info->gameplayParams.cameraHeight, info->gameplayParams.cameraDistance)
                                  : glm::vec3(0.f);
    if (glm::dot(toKart, toKart) < 1e-6f) return Engine::EulerToQuat(kDefaultGameCameraAngles);
    return Engine::LookRotation(toKart);
}
} // namespace

MenuSceneryParts MenuScenery::Build(Engine::Transform* parent) {
    MenuSceneryParts parts;
    Engine::GameObject* managerObject = Engine::GameObject::Create("CameraManager", parent);
    Engine::Transform* managerT = &managerObject->transform();

    Engine::GameObject* tracker = Engine::GameObject::Create("CameraTracker", managerT);

    Engine::GameObject* mainCamera = Engine::GameObject::Create("MainCamera", managerT);
    mainCamera->SetTag(Engine::Camera::kMainCameraTag);
    mainCamera->SetActive(false); // the menu is seen through the cinematic camera
    mainCamera->transform().SetRotation(GameCameraRotation());
    parts.mainCamera = mainCamera->AddComponent<Engine::Camera>();
    parts.mainCamera->fieldOfView = kGameFieldOfView;
    parts.virtualCamera = mainCamera->AddComponent<VirtualCamera>();
    parts.virtualCamera->follow = &tracker->transform();

    Engine::GameObject* cinematicCamera = Engine::GameObject::Create("CinematicCamera", managerT);
    parts.cinematicCamera = cinematicCamera->AddComponent<Engine::Camera>();
    auto* content = cinematicCamera->AddComponent<CameraContent>();

    Engine::GameObject* sun = Engine::GameObject::Create("Sun", parent);
    sun->transform().SetRotation(Engine::EulerToQuat(kSunAngles));
    parts.sun = sun->AddComponent<Engine::Light>();

    parts.cinematicStage = CinematicScenery::BuildStage(parent, parts.cinematicCamera);
    content->content = parts.cinematicStage->gameObject();

    parts.cameraManager = managerObject->AddComponent<CameraManager>();
    parts.cameraManager->cameraTracker = &tracker->transform();
    parts.cameraManager->mainCamera = parts.mainCamera;
    parts.cameraManager->cinematicCamera = parts.cinematicCamera;
    parts.cameraManager->virtualCamera = parts.virtualCamera;
    return parts;
}

MenuSceneryParts BuildSceneryForMenu(Engine::Transform* parent) { return MenuScenery::Build(parent); }

} // namespace Scrumble::Game
