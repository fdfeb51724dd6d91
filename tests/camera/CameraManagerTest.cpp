// The camera manager: the tracker stands behind the player's kart, follows only the player's moving
// notices, and is placed before the game camera wakes up; the game camera's rig follows it.
#include <cmath>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "camera/CameraManager.h"
#include "scenery/MenuScenery.h"
#include "camera/VirtualCamera.h"
#include "core/EventsManager.h"
#include "core/GameManager.h"
#include "flow/GameDirector.h"
#include "core/GameInfoManager.h"
#include "engine/GameObject.h"
#include "engine/MathUtil.h"
#include "engine/render/Camera.h"
#include "karts/PlayerController.h"
#include "tests/support/GameTest.h"

using namespace Scrumble::Game;
using CameraState = CameraManager::CameraState;

namespace {

// Compares by the length of the difference, so the tolerance of 1e-4 holds for the whole vector
// and not for each component. A NaN in either vector makes the comparison false, and the
// expectation fails.
MATCHER_P(Near, expected, "") {
    return glm::length(arg - expected) < 1e-4f;
}

// Records where the tracker stood when the game camera's object woke up.
class EnableProbe : public Engine::Behaviour<EnableProbe> {
public:
    // Has to be set before the object is activated; while it is null, a wake-up leaves no entry.
    Engine::Transform* tracker = nullptr;
    // One entry per OnEnable with a tracker set, so the size also tells how many times the object
    // woke.
    std::vector<glm::vec3> seen;
    void OnEnable() override {
        if (tracker) seen.push_back(tracker->Position());
    }
};

// One root holds the tracker and both cameras, beside a director that knows the player at (3, 0,
// 5). With a distance of 10 and a height of 8, the tracker's place for that kart is (3, 0 + 8, 5 -
// 10) = (3, 8, -5), which several tests expect.
class CameraManagerTest : public TestSupport::GameTest {
protected:
    CameraManagerTest() {
        Engine::GameObject* managers = Engine::GameObject::Create("Managers");
        info = managers->AddComponent<GameInfoManager>();
        info->gameplayParams.cameraDistance = 10.f;
        info->gameplayParams.cameraHeight = 8.f;
        director = managers->AddComponent<GameDirector>();
        player = Engine::GameObject::Create("Player")->AddComponent<Bunzo::PlayerController>();
        // The 0 is also the number the tests cast as the player's own moving notice.
        player->bunzoData = Bunzo::BunzoData(0, "You", "kart_red", "skin_red");
        player->transform().SetPosition({3.f, 0.f, 5.f});
        director->player = player;

        Engine::GameObject* root = Engine::GameObject::Create("CameraManager");
        tracker = &Engine::GameObject::Create("CameraTracker", &root->transform())->transform();
        mainCamera = Engine::GameObject::Create("MainCamera", &root->transform())->AddComponent<Engine::Camera>();
        // The game camera starts switched off, so that the later change to the game state really
        // activates it and runs OnEnable on its components.
        mainCamera->gameObject()->SetActive(false);
        cinematicCamera = Engine::GameObject::Create("CinematicCamera", &root->transform())->AddComponent<Engine::Camera>();
        manager = root->AddComponent<CameraManager>();
        // The references are filled in after AddComponent, so whatever the manager does on being
        // added runs without them.
        manager->cameraTracker = tracker;
        manager->mainCamera = mainCamera;
        manager->cinematicCamera = cinematicCamera;
    }

    GameInfoManager* info = nullptr;
    GameDirector* director = nullptr;
    Bunzo::PlayerController* player = nullptr;
    Engine::Transform* tracker = nullptr;
    Engine::Camera* mainCamera = nullptr;
    Engine::Camera* cinematicCamera = nullptr;
    CameraManager* manager = nullptr;
};

TEST_F(CameraManagerTest, TrackerStandsBehindThePlayerAlongMinusZWhateverItsHeading) {
    // If the heading counted, a turn of 135 degrees would swing the point behind the kart to
    // another side. The expected point is that of an unturned kart, because the distance is taken
    // off world z.
    player->transform().SetRotation(Engine::EulerToQuat({0.f, 135.f, 0.f}));
    manager->Setup();
    EXPECT_THAT(tracker->Position(), Near(glm::vec3(3.f, 8.f, -5.f)));
    const CameraManager::CameraOffset offset = manager->CameraPosition();
    EXPECT_EQ(offset.distance, 10.f);
    EXPECT_EQ(offset.height, 8.f);
}

TEST_F(CameraManagerTest, FollowsOnlyThePlayersMovingNoticesWhileEnabled) {
    // Neither Setup nor a frame comes first, so the manager has to be listening as soon as it has
    // been added.
    EventsManager::CastPlayerMoving(0);
    EXPECT_THAT(tracker->Position(), Near(glm::vec3(3.f, 8.f, -5.f)));

    // The kart moves without a notice of its own, so a tracker that reacted to another number
    // would show the new position in the next check.
    player->transform().SetPosition({-4.f, 1.f, 20.f});
    EventsManager::CastPlayerMoving(2); // a computer kart
    EventsManager::CastPlayerMoving(-1); // a tutorial extra
    EXPECT_THAT(tracker->Position(), Near(glm::vec3(3.f, 8.f, -5.f)));

    manager->SetEnabled(false);
    EventsManager::CastPlayerMoving(0);
    EXPECT_THAT(tracker->Position(), Near(glm::vec3(3.f, 8.f, -5.f)));

    manager->SetEnabled(true);
    EventsManager::CastPlayerMoving(0);
    // The kart still stands at (-4, 1, 20), so the tracker goes to height 1 + 8 = 9 and z 20 - 10
    // = 10.
    EXPECT_THAT(tracker->Position(), Near(glm::vec3(-4.f, 9.f, 10.f)));
}

TEST_F(CameraManagerTest, WithoutADirectorOrPlayerTheTrackerStaysPut) {
    // Differs from the (3, 8, -5) that the kart's offset would give, so a stray write to the
    // tracker is noticed.
    tracker->SetPosition({1.f, 2.f, 3.f});
    director->player = nullptr;
    EventsManager::CastPlayerMoving(0);
    manager->TrackCameraPosition(tracker);
    manager->TrackCameraPosition(nullptr);
    EXPECT_THAT(tracker->Position(), Near(glm::vec3(1.f, 2.f, 3.f)));
}

TEST_F(CameraManagerTest, ChangeCameraSwitchesTheObjectsAndPlacesTheTrackerBeforeTheGameCameraWakes) {
    // Added while the object is still off, so OnEnable waits for ChangeCamera and the probe gets
    // its tracker in time.
    auto* probe = mainCamera->gameObject()->AddComponent<EnableProbe>();
    probe->tracker = tracker;
    EXPECT_EQ(manager->GetCameraState(), CameraState::Menu);

    manager->ChangeCamera(CameraState::Game);
    EXPECT_EQ(manager->GetCameraState(), CameraState::Game);
    EXPECT_TRUE(mainCamera->gameObject()->ActiveSelf());
    EXPECT_FALSE(cinematicCamera->gameObject()->ActiveSelf());
    // Stops the test when nothing was recorded, since the next check reads seen[0]. Exactly one
    // entry also means the object was not switched on twice.
    ASSERT_EQ(probe->seen.size(), 1u);
    // Nothing placed the tracker here before ChangeCamera, so finding it behind the kart at
    // wake-up shows that the switch places it first and activates the camera second.
    EXPECT_THAT(probe->seen[0], Near(glm::vec3(3.f, 8.f, -5.f)));

    manager->ChangeCamera(CameraState::Menu);
    EXPECT_EQ(manager->GetCameraState(), CameraState::Menu);
    EXPECT_TRUE(cinematicCamera->gameObject()->ActiveSelf());
    EXPECT_FALSE(mainCamera->gameObject()->ActiveSelf());

    // Not a camera state: recorded, nothing switched.
    manager->ChangeCamera(static_cast<CameraState>(2));
    EXPECT_EQ(static_cast<int>(manager->GetCameraState()), 2);
    EXPECT_TRUE(cinematicCamera->gameObject()->ActiveSelf());
    EXPECT_FALSE(mainCamera->gameObject()->ActiveSelf());
}

// The expected directions have no y part and are of length 1 where one exists. With pitch 30 and
// yaw 45, forward is about (0.61, -0.5, 0.61); without y its length is 0.87, and dividing by that
// gives 0.71 on x and z, which is s. Looking straight down leaves nothing to scale, so forward
// must be zero and not NaN.
TEST_F(CameraManagerTest, CameraDirectionLaysTheCamerasAxesOnTheGround) {
    struct Case {
        glm::vec3 euler;
        glm::vec3 forward;
        glm::vec3 right;
    };
    const float s = std::sqrt(0.5f);
    const Case cases[] = {
        {{0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, {1.f, 0.f, 0.f}},
        {{40.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, {1.f, 0.f, 0.f}},   // looking down at the arena
        {{30.f, 45.f, 0.f}, {s, 0.f, s}, {s, 0.f, -s}},          // turned right
        {{90.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}},    // straight down: no forward on the ground
    };
    for (const Case& c : cases) {
        // The camera's object stays switched off throughout, so the directions have to be
        // available without an active game camera.
        mainCamera->transform().SetRotation(Engine::EulerToQuat(c.euler));
        const CameraManager::GroundDirections d = manager->CameraDirection();
        EXPECT_THAT(d.forward, Near(c.forward)) << c.euler.x << ", " << c.euler.y;
        EXPECT_THAT(d.right, Near(c.right)) << c.euler.x << ", " << c.euler.y;
    }
}

// The game camera's rig: jumps to the tracker when switched on or when the tracker leaps, eases after
// it otherwise, and aims at its target.
class CameraManagerRigTest : public TestSupport::GameTest {
protected:
    CameraManagerRigTest() {
        Engine::GameObject::Create("GameManager")->AddComponent<GameManager>(); // runs the rig's frame tick
        tracker = &Engine::GameObject::Create("Tracker")->transform();
        target = &Engine::GameObject::Create("Kart")->transform();
        camera = Engine::GameObject::Create("Camera");
        // Switched off before the rig is added, so that the rig first wakes with follow and lookAt
        // already set.
        camera->SetActive(false);
        rig = camera->AddComponent<VirtualCamera>();
        rig->follow = tracker;
        rig->lookAt = target;
    }
    Engine::Transform* tracker = nullptr;
    Engine::Transform* target = nullptr;
    Engine::GameObject* camera = nullptr;
    VirtualCamera* rig = nullptr;
};

TEST_F(CameraManagerRigTest, JumpsWhenSwitchedOnOrWhenTheTrackerLeapsAndEasesOtherwise) {
    // The target is still at the origin, so the view direction expected below is the origin minus
    // this position: (0, -12, 14) reversed to point from camera to target, (0, -12, 14) in
    // length-1 form.
    tracker->SetPosition({0.f, 12.f, -14.f});
    camera->SetActive(true);
    EXPECT_THAT(camera->transform().Position(), Near(glm::vec3(0.f, 12.f, -14.f)));
    EXPECT_THAT(camera->transform().Forward(), Near(glm::normalize(glm::vec3(0.f, -12.f, 14.f))));

    // Moved again before the first frame (a match places the kart after switching cameras): still a
    // jump, though a short one.
    tracker->SetPosition({10.f, 12.f, -14.f});
    target->SetPosition({10.f, 0.f, 0.f});
    driver.Step();
    EXPECT_THAT(camera->transform().Position(), Near(glm::vec3(10.f, 12.f, -14.f)));

    // A kart's step: the camera eases after it, part of the way in one frame.
    tracker->SetPosition({11.f, 12.f, -14.f});
    driver.Step();
    // Strictly between the two: 10 would mean the rig did not move, 11 that it jumped.
    const float x = camera->transform().Position().x;
    EXPECT_GT(x, 10.f);
    EXPECT_LT(x, 11.f);
    driver.RunFrames(120);
    EXPECT_NEAR(camera->transform().Position().x, 11.f, 1e-3f);

    // A new arena far away: no sweep across the world.
    tracker->SetPosition({-100.f, 12.f, -14.f});
    // The tracker is now 111 units away, against the single unit that was eased before, so one
    // frame has to cover it all.
    driver.Step();
    EXPECT_THAT(camera->transform().Position(), Near(glm::vec3(-100.f, 12.f, -14.f)));
}

TEST_F(CameraManagerRigTest, TheMenuSceneryCameraLooksAtThePlayerInTheFirstFrameOfAMatch) {
    Engine::GameObject* managers = Engine::GameObject::Create("Managers");
    managers->AddComponent<GameInfoManager>(); // the shipped tracker offset
    auto* director = managers->AddComponent<GameDirector>();
    auto* player = Engine::GameObject::Create("Player")->AddComponent<Bunzo::PlayerController>();
    player->bunzoData = Bunzo::BunzoData(0, "You", "kart_red", "skin_red");
    director->player = player;
    const MenuSceneryParts scenery = BuildSceneryForMenu(nullptr);
    scenery.virtualCamera->lookAt = &player->transform();
    driver.RunFrames(3);
    EXPECT_EQ(Engine::Camera::Main(), scenery.cinematicCamera);

    // As a match starts: cameras switched first, the kart placed on its spawn afterwards.
    scenery.cameraManager->ChangeCamera(CameraState::Game);
    player->transform().SetPosition({8.f, 2.f, 6.f});
    // The kart was moved without a moving notice, so the tracker still stands at its old place
    // until this call. Without it the rig would go to the wrong spot.
    scenery.cameraManager->TrackCameraPosition(scenery.cameraManager->cameraTracker);
    driver.Step();
    EXPECT_EQ(Engine::Camera::Main(), scenery.mainCamera);
    const glm::vec3 eye = scenery.mainCamera->transform().Position();
    // The tolerance leaves no room for easing: after a single frame the camera must already be at
    // the tracker.
    EXPECT_THAT(eye, Near(scenery.cameraManager->cameraTracker->Position()));
    EXPECT_THAT(scenery.mainCamera->transform().Forward(), Near(glm::normalize(glm::vec3(8.f, 2.f, 6.f) - eye)));
}

} // namespace
