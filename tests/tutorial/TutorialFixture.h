#pragma once
// Fixture of the tutorial tests: the game's managers and interface (UiFixture), the player's kart,
// a camera manager with a game camera looking down the arena, the tutorial manager and its stage
// template, and helpers that run the script to its lessons and steer the way a finger would.
#include <string>

#include "camera/CameraManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "karts/PlayerController.h"
#include "tests/ui/UiFixture.h"
#include "ui/HandTutorial.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialManagerBuilder.h"
#include "tutorial/TutorialStage.h"
#include "tutorial/TutorialStageBuilder.h"

namespace TutorialTesting {

using namespace Scrumble::Game;
using Phase = Structs::TutorialPhase;

class TutorialFixture : public UiTesting::UiFixture {
protected:
    // Seconds from Setup to the steering lesson: 1 + 2 + 4 + 4.
    static constexpr double kSteeringLessonAt = 11.0;

    TutorialFixture() {
        BuildSettled();
        RegisterTutorialTemplate();
        player = PlayerKart({0.f, 0.f, -200.f});

        Engine::GameObject* rig = Engine::GameObject::Create("CameraManager");
        cameras = rig->AddComponent<CameraManager>();
        cameras->cameraTracker = &Engine::GameObject::Create("CameraTracker", &rig->transform())->transform();
        Engine::GameObject* camera = Engine::GameObject::Create("MainCamera", &rig->transform());
        camera->transform().SetPosition({0.f, 12.f, -30.f});
        camera->transform().SetRotation(Engine::EulerToQuat({40.f, 0.f, 0.f})); // looks down the arena, along +z
        cameras->mainCamera = camera->AddComponent<Engine::Camera>();

        gameScene = &Engine::GameObject::Create("GameScene")->transform();
        manager = BuildTutorialManager(nullptr);
        director->player = player;
        director->cameraManager = cameras;
        director->gameScene = gameScene;
        director->tutorialManager = manager;
    }

    // The match director's first-launch start: it enters Tutorial and hands over to the script.
    void StartTutorial() { director->StartGame(); }
    void StartAndReachSteering() {
        StartTutorial();
        Run(kSteeringLessonAt + 0.05);
    }
    // Steering done (1 s left, 1 s right): the pushing lesson has begun.
    void ReachPushLesson() {
        StartAndReachSteering();
        Hold(-1, 1.05);
        Hold(+1, 1.05);
    }
    // Three pushes (as the bumper reports them): the escape lesson has begun.
    void ReachEscapeLesson() {
        ReachPushLesson();
        for (int i = 0; i < 3; ++i) EventsManager::CastPlayerPush(player->bunzoData.BunzoId);
        Run(0.05);
    }

    // A finger on the left (-1) or right (+1) steering hint for `seconds`, then lifted.
    void Hold(int direction, double seconds) {
        Press(direction);
        Run(seconds);
        Lift(direction);
    }
    void Press(int direction) {
        Down(glm::vec2(HintPosition(direction)));
        driver.Step();
    }
    void Lift(int direction) {
        Up(glm::vec2(HintPosition(direction)));
        driver.Step();
    }
    glm::vec3 HintPosition(int direction) const { return ui.tutorial->TutorialPosition(direction < 0 ? 0 : 1); }

    TutorialStage& Stage() const { return *manager->Stage(); }
    Bunzo::BunzoController& PracticeKart(std::size_t i) const { return *Stage().tutorialBunzos[i]; }
    // Sends a kart's sphere under the water: it falls in the next physics step.
    void Drown(Bunzo::BunzoController& kart) {
        kart.myRb->SetPosition({300.f, -20.f, 300.f});
        Steps(2);
    }
    UI::HandTutorial& Hand() const { return *ui.tutorial->handTutorial; }
    std::string HandText() const { return Hand().tutorialText->text; }
    std::string Notice() const { return ui.notifications->notificationText->text; }

    Bunzo::PlayerController* player = nullptr;
    CameraManager* cameras = nullptr;
    Engine::Transform* gameScene = nullptr;
    TutorialManager* manager = nullptr;
};

} // namespace TutorialTesting
