// The cinematic sets at play: karts that drive and bump on the intro arena without ever leaving it,
// the winner's podium and its confetti, Bunzo's kart sinking; and the menu scenery as a whole.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "camera/CameraManager.h"
#include "scenery/CinematicScenery.h"
#include "camera/CinematicStage.h"
#include "scenery/IntroArena.h"
#include "scenery/LoseSinking.h"
#include "scenery/MenuScenery.h"
#include "scenery/Podium.h"
#include "scenery/SceneryKart.h"
#include "scenery/WinCelebration.h"
#include "flow/GameDirector.h"
#include "core/GameInfoManager.h"
#include "core/GameManager.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PropertyBlock.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Text.h"
#include "karts/PlayerController.h"
#include "tests/support/GameTest.h"

using namespace Scrumble::Game;
using State = CinematicStage::CinematicState;

namespace {

// Runs the intro, win and lose sets of the cinematic stage frame by frame and checks their motion,
// timing and effects, then checks the complete menu scenery with its cameras. The fixture builds
// the managers and then the stage, which starts on the intro; ChangeCinematic switches sets, and
// stepping the driver moves them on. Some checks read state right after a switch, others need
// seconds of play, and the sinking pose is a function of time that can be asked without playing at
// all. The menu test uses a fixture of its own, as it builds its own stage.
class CinematicScenesTest : public TestSupport::GameTest {
protected:
    CinematicScenesTest() {
        // The managers exist before the stage is built. The object's name matters too: the podium
        // test finds it by that name to add the director.
        Engine::GameObject* managers = Engine::GameObject::Create("Managers");
        managers->AddComponent<GameManager>();
        managers->AddComponent<GameInfoManager>();
        stage = CinematicScenery::BuildStage(nullptr, nullptr);
    }
    IntroArena* Intro() const { return stage->intro->GetComponent<IntroArena>(); }

    CinematicStage* stage = nullptr;
};

TEST_F(CinematicScenesTest, IntroKartsDriveAndBumpAndNeverLeaveTheArena) {
    IntroArena* show = Intro();
    // An ASSERT, because the loops below index four karts.
    ASSERT_EQ(show->karts.size(), 4u);
    std::vector<float> travelled(4, 0.f);
    std::vector<glm::vec2> last;
    for (const auto& s : show->States()) last.push_back(s.position);
    // 5400 frames, which is 90 s at 60 frames a second.
    for (int frame = 0; frame < 90 * 60; ++frame) {
        driver.Step();
        for (std::size_t k = 0; k < 4; ++k) {
            const IntroArena::KartState& s = show->States()[k];
            // Checked in each frame, so a short slip over the edge is caught as well. The 0.01
            // allows for rounding at the margin the karts keep.
            ASSERT_TRUE(show->IsOnArena(s.position, show->edgeMargin - 0.01f)) << "kart " << k << " frame " << frame;
            const glm::vec3 root = show->karts[k]->transform().LocalPosition();
            // The state is a 2D point on the ground: its y is the z of the kart's transform. This
            // ties the simulated positions to the karts that are drawn.
            ASSERT_FLOAT_EQ(root.x, s.position.x);
            ASSERT_FLOAT_EQ(root.z, s.position.y);
            travelled[k] += glm::distance(last[k], s.position);
            last[k] = s.position;
        }
    }
    // The length of the path, not the distance from the start: 300 units in 90 s is over 3.3 units
    // a second on average, so a kart that gets stuck for long fails.
    for (float distance : travelled) EXPECT_GT(distance, 300.f);
    EXPECT_GE(show->BumpCount(), 12);
}

TEST_F(CinematicScenesTest, TheIntroPlaysTheSameEveryTimeAndNeverDrawsFromTheGamesRandomSequence) {
    Engine::Random::SeedGlobal(99);
    driver.RunSeconds(8.0);
    std::vector<glm::vec2> first;
    for (const auto& s : Intro()->States()) first.push_back(s.position);
    // The next global number must still be the first one of a fresh generator with seed 99. A
    // single draw by the intro would have moved the sequence on and made the two differ.
    EXPECT_EQ(Engine::Random::Global().NextU64(), Engine::Random(99).NextU64());

    // Leaving the intro and coming back must start it afresh, so the same 8 s have to end at the
    // same places. A show that carried on from where it stopped would be 8 s ahead.
    stage->ChangeCinematic(State::Lose);
    stage->ChangeCinematic(State::Intro);
    driver.RunSeconds(8.0);
    for (std::size_t k = 0; k < first.size(); ++k) {
        EXPECT_NEAR(Intro()->States()[k].position.x, first[k].x, 1e-3f);
        EXPECT_NEAR(Intro()->States()[k].position.y, first[k].y, 1e-3f);
    }
}

TEST_F(CinematicScenesTest, TheWinnersPodiumRisesWithThePlayerAndConfettiFollowsItsArrival) {
    Engine::GameObject* managers = Engine::GameObject::Find("Managers");
    auto* director = managers->AddComponent<GameDirector>();
    auto* player = Engine::GameObject::Create("Player")->AddComponent<Bunzo::PlayerController>();
    player->bunzoData = Bunzo::BunzoData(0, "You", "kart_red", "skin_red");
    // The player must be in place before the switch to Win: the rank, name and material are
    // checked straight after it, with no frame played in between.
    director->player = player;

    auto* celebration = stage->win->GetComponent<WinCelebration>();
    ASSERT_NE(celebration, nullptr);
    stage->ChangeCinematic(State::Win);
    Podium* podium = celebration->podium;
    EXPECT_TRUE(podium->gameObject()->ActiveInHierarchy());
    EXPECT_EQ(podium->BunzoRank(), 1);
    EXPECT_EQ(podium->playerName->text, "You");
    EXPECT_EQ(podium->playerName->fontSize, Podium::kPlayerNameSize);
    EXPECT_EQ(podium->bunzoRenderer->sharedMaterial, podium->playerPodiumMaterial);

    driver.RunSeconds(3.5); // three computer karts: the winner waits 0.9 s, then rises for 3 s
    // The podium arrives at 0.9 + 3 = 3.9 s. At 3.5 s it is still rising, so no confetti yet; the
    // next 0.6 s lead to 4.1 s, just past the arrival.
    for (Engine::ParticleSystem* c : celebration->confetti) EXPECT_FALSE(c->IsPlaying());
    driver.RunSeconds(0.6);
    // Zero is the models' local height once fully risen.
    EXPECT_FLOAT_EQ(podium->models->LocalPosition().y, 0.f);
    for (Engine::ParticleSystem* c : celebration->confetti) EXPECT_TRUE(c->IsPlaying());

    stage->ChangeCinematic(State::Intro);
    // Having stopped is not enough: the confetti must not be alive any more either once the set is
    // left.
    for (Engine::ParticleSystem* c : celebration->confetti) {
        EXPECT_FALSE(c->IsPlaying());
        EXPECT_FALSE(c->IsAlive());
    }
}

TEST_F(CinematicScenesTest, TheLosingKartFallsInSinksOutOfSightAndThePoseLoopsWithoutJumps) {
    const LoseSinking& sinking = *stage->lose->GetComponent<LoseSinking>();
    EXPECT_FLOAT_EQ(sinking.Pose(0.f).height, sinking.fallHeight);
    EXPECT_EQ(sinking.Pose(0.f).foam, 0.f);
    EXPECT_GT(sinking.Pose(LoseSinking::kFallEnd + 0.3f).foam, 0.f);
    // Just before the sinking ends the kart is within 0.1 of its full depth, and it is still at
    // that depth shortly before the cycle starts over.
    EXPECT_LT(sinking.Pose(LoseSinking::kSinkEnd - 0.01f).height, -sinking.sinkDepth + 0.1f);
    EXPECT_FLOAT_EQ(sinking.Pose(LoseSinking::kCycle - 0.1f).height, -sinking.sinkDepth);
    float previous = sinking.Pose(0.f).height;
    // Compares poses one frame apart: less than 0.6 units in 1/60 s means slower than 36 units a
    // second. The loop ends before kCycle, where the kart starts again at its fall height, so that
    // return is not compared.
    for (float t = 1.f / 60.f; t < LoseSinking::kCycle; t += 1.f / 60.f) {
        const LoseSinking::Moment m = sinking.Pose(t);
        EXPECT_LT(std::abs(m.height - previous), 0.6f) << "at " << t;
        // The same moment one cycle later must give the same height, so the pose can be asked for
        // any running time.
        EXPECT_NEAR(sinking.Pose(t + LoseSinking::kCycle).height, m.height, 1e-3f);
        previous = m.height;
    }
}

TEST_F(CinematicScenesTest, PlayingTheLoseSetSplashesOncePerCycleAndTheKartTakesOnTheWatersColour) {
    stage->ChangeCinematic(State::Lose);
    const LoseSinking& sinking = *stage->lose->GetComponent<LoseSinking>();
    const Engine::MeshRenderer* shell = sinking.kart->shell;
    int splashes = 0;
    bool wasSplashing = false;
    float lowest = 0.f;
    // Two full cycles at 60 frames a second, hence the two splashes expected below.
    for (int frame = 0; frame < static_cast<int>(2.f * LoseSinking::kCycle * 60.f); ++frame) {
        driver.Step();
        const bool splashing = sinking.splash->IsInCycle();
        // Adds one only in the frame where the splash begins; the later frames of the same splash
        // add nothing.
        splashes += splashing && !wasSplashing;
        wasSplashing = splashing;
        // Reads the height handed to the shell's material, not the transform, as that is the value
        // the shader colours by.
        lowest = std::min(lowest, shell->GetFloat(Engine::PropertyBlock::kObjWorldHeight));
        // The foam is checked only while it shows: it keeps to the kart's x but stays at 0.06,
        // however deep the kart sinks.
        if (sinking.foam->gameObject()->ActiveSelf()) {
            ASSERT_NEAR(sinking.foam->Position().x, sinking.kart->model->Position().x, 1e-4f);
            ASSERT_NEAR(sinking.foam->Position().y, 0.06f, 1e-4f);
        }
    }
    EXPECT_EQ(splashes, 2);
    EXPECT_LT(lowest, -sinking.sinkDepth + 0.5f); // deep enough for the shader to colour it as water
}

// Kept apart from the fixture above, whose constructor would put a second stage into the world.
class CinematicMenuSceneryTest : public TestSupport::GameTest {};

TEST_F(CinematicMenuSceneryTest, TheMenuShowsTheIntroThroughTheCinematicCameraFarFromEveryArena) {
    const MenuSceneryParts parts = BuildSceneryForMenu(nullptr);
    driver.Step();
    EXPECT_EQ(parts.mainCamera->gameObject()->Tag(), Engine::Camera::kMainCameraTag);
    // The game camera has the main tag but is switched off, so Camera::Main has to give the
    // cinematic one.
    EXPECT_FALSE(parts.mainCamera->gameObject()->ActiveSelf());
    EXPECT_EQ(Engine::Camera::Main(), parts.cinematicCamera);
    EXPECT_EQ(parts.cameraManager->GetCameraState(), CameraManager::CameraState::Menu);
    EXPECT_EQ(parts.cameraManager->mainCamera, parts.mainCamera);
    EXPECT_EQ(parts.cameraManager->cinematicCamera, parts.cinematicCamera);
    EXPECT_NE(parts.sun, nullptr);
    EXPECT_TRUE(parts.cinematicStage->intro->ActiveSelf());
    EXPECT_FALSE(parts.cinematicStage->win->ActiveSelf());
    EXPECT_FALSE(parts.cinematicStage->lose->ActiveSelf());

    // Nothing of a match can meet the stage: no colliders, and out of the game camera's reach.
    const Engine::GameObject& stageObject = *parts.cinematicStage->gameObject();
    EXPECT_TRUE(stageObject.GetComponentsInChildren<Engine::Collider>(true).empty());
    // Measured from the world's origin: more than four times as far as the game camera can see.
    EXPECT_GT(glm::length(stageObject.transform().Position()), 4.f * parts.mainCamera->farClipPlane);
    // The intro is framed: its arena's middle is in front of the cinematic camera.
    const glm::vec3 seen = parts.cinematicCamera->WorldToScreenPoint(stageObject.transform().Position());
    // A positive z means in front of the camera. Without that check, a point behind it could still
    // give an x within the screen.
    EXPECT_GT(seen.z, 0.f);
    EXPECT_GT(seen.x, 0.f);
    EXPECT_LT(seen.x, static_cast<float>(Engine::Screen::Width()));

    // While a match is played the scenery is switched off, and it is back for the result.
    auto& renderers = world->System<Engine::RenderSystem>();
    // Counted while the menu still shows the stage, so the drop after the switch to Game proves
    // that its renderers have left the render system and are not merely out of view.
    const std::size_t withScenery = renderers.RendererCount();
    parts.cameraManager->ChangeCamera(CameraManager::CameraState::Game);
    EXPECT_FALSE(stageObject.ActiveInHierarchy());
    EXPECT_LT(renderers.RendererCount(), withScenery);
    parts.cameraManager->ChangeCamera(CameraManager::CameraState::Menu);
    parts.cinematicStage->ChangeCinematic(State::Win);
    EXPECT_TRUE(parts.cinematicStage->win->ActiveInHierarchy());
}

} // namespace
