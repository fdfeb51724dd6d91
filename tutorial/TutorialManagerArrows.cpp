// The frame work of the tutorial: the steering lesson's timer and the resource arrows.
#include "tutorial/TutorialManager.h"

#include <cmath>

#include "camera/CameraManager.h"
#include "flow/GameDirector.h"
#include "engine/GameObject.h"
#include "engine/MathUtil.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "karts/PlayerController.h"
#include "ui/HandTutorial.h"
#include "ui/PanelTutorial.h"
#include "ui/MenuDirector.h"

namespace Scrumble::Game {

namespace {

constexpr float kDegrees = 57.29578f;

float PositiveDegrees(float degrees) { return degrees < 0.f ? degrees + 360.f : degrees; }

glm::vec3 Flat(glm::vec3 v) {
    v.y = 0.f;
    const float length = glm::length(v);
    return length > 1e-6f ? v / length : glm::vec3(0.f);
}

} // namespace

void TutorialManager::DoUpdate() {
    UpdateResourceArrows();
    UpdateSteering();
    FollowInputDevice();
}

void TutorialManager::UpdateSteering() {
    // Step 0 asks for the left (-1), step 1 for the right (+1); no direction maps to step 2. A stick
    // steering part way counts as steering that way.
    const float direction = static_cast<float>(GameDirector::instance->player->Input().Side());
    if ((direction + 1.f) * 0.5f != static_cast<float>(_handPosIndex)) return;
    // The time adds up while the requested direction is held; steering otherwise never takes any off.
    _inputTimer += Engine::Time::DeltaTime();
    if (_inputTimer < kSteeringSeconds) return;
    _inputTimer = 0.f;
    const std::int32_t done = _handPosIndex++;
    if (done == 0) {
        _hint = TutorialHints::Hint::TurnRight;
        HandTap(SteeringHintPosition(1));
    } else if (done == 1) {
        _tutorialPhase = Structs::TutorialPhase::Push;
        _hint = TutorialHints::Hint::UsePowerUp; // shown when the player takes a box
    }
}

void TutorialManager::UpdateResourceArrows() {
    const CameraManager* cameras = GameDirector::instance->cameraManager;
    const Engine::Camera* camera = cameras ? cameras->mainCamera : nullptr;
    for (std::size_t i = 0; i < canvasTutorialList.size(); ++i) {
        Engine::Transform& canvas = canvasTutorialList[i]->transform();
        if (camera) canvas.LookAt(camera->transform().Position());
        const Engine::Transform* target = i < _arrowTargetList.size() ? _arrowTargetList[i] : nullptr;
        if (!target) continue;
        canvas.SetPosition(target->Position() + glm::vec3(0.f, kArrowHeight, 0.f));
        if (i == 0) TurnPlayerArrow(*target);
    }
}

// The arrow over the player's kart lies in the kart's camera-facing canvas; its roll is the
// direction to the target as seen from the camera's heading, both measured on the ground.
void TutorialManager::TurnPlayerArrow(const Engine::Transform& target) {
    Bunzo::PlayerController* player = GameDirector::instance->player;
    const CameraManager* cameras = GameDirector::instance->cameraManager;
    if (!cameras) return;
    const glm::vec3 f = cameras->CameraDirection().forward;
    const glm::vec3 d = Flat(target.Position() - player->transform().Position());
    const float a = PositiveDegrees(std::atan2(-f.z, f.x) * kDegrees);
    const float b = std::atan2(-d.z, d.x) * kDegrees;
    const float angle = PositiveDegrees(a + b + 180.f);
    player->arrow->transform().SetLocalRotation(Engine::EulerToQuat({0.f, 0.f, angle}));
}

void TutorialManager::ShowResourceArrow(std::size_t index, Engine::Transform* target) {
    if (index >= tutorialArrowList.size() || index >= _arrowTargetList.size()) return;
    Engine::Image* arrow = tutorialArrowList[index];
    arrow->gameObject()->SetActive(true);
    auto* rect = arrow->gameObject()->GetComponent<Engine::RectTransform>();
    rect->anchoredPosition = glm::vec2(0.f);
    _arrowTargetList[index] = target;
    _arrowTween = Engine::Tweens::To<float>(
                      arrow->gameObject(), [rect] { return rect->anchoredPosition.y; },
                      [rect](float y) { rect->anchoredPosition.y = y; }, kArrowBob, 0.5f)
                      .SetEase(Engine::Ease::InOutSine)
                      .SetLoops(-1, Engine::LoopType::Yoyo);
}

void TutorialManager::HideResourceArrow(std::size_t index) {
    if (index < tutorialArrowList.size()) tutorialArrowList[index]->gameObject()->SetActive(false);
    // One handle for every arrow: this stops the bobbing of whichever arrow was shown last.
    if (_arrowTween.IsActive()) _arrowTween.Kill(false);
}

} // namespace Scrumble::Game
