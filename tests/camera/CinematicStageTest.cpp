// The switch between the intro, win and lose cinematics, and the stage shown only with its camera.
#include <gtest/gtest.h>

#include "camera/CameraContent.h"
#include "camera/CinematicStage.h"
#include "engine/GameObject.h"
#include "tests/support/GameTest.h"

using namespace Scrumble::Game;
using State = CinematicStage::CinematicState;

namespace {

// Counts how often its set started playing.
class PlayCounter : public Engine::Behaviour<PlayCounter> {
public:
    int starts = 0;
    void OnEnable() override { ++starts; }
};

class CinematicStageTest : public TestSupport::GameTest {
protected:
    CinematicStageTest() {
        root = Engine::GameObject::Create("CinematicStage");
        stage = root->AddComponent<CinematicStage>();
        stage->intro = Set("Intro");
        stage->win = Set("Win");
        stage->lose = Set("Lose");
    }
    Engine::GameObject* Set(const char* name) {
        Engine::GameObject* go = Engine::GameObject::Create(name, &root->transform());
        go->AddComponent<PlayCounter>();
        return go;
    }
    // Which of intro, win, lose are active, as "IWL" letters.
    std::string Active() const {
        std::string out;
        if (stage->intro->ActiveSelf()) out += 'I';
        if (stage->win->ActiveSelf()) out += 'W';
        if (stage->lose->ActiveSelf()) out += 'L';
        return out;
    }
    int Starts(Engine::GameObject* set) const { return set->GetComponent<PlayCounter>()->starts; }

    Engine::GameObject* root = nullptr;
    CinematicStage* stage = nullptr;
};

TEST_F(CinematicStageTest, EachStateLeavesExactlyItsOwnContentActive) {
    struct Step {
        int state;
        const char* active;
    };
    const Step steps[] = {
        {1, "W"}, {2, "L"}, {1, "W"}, // Win after Lose leaves only win
        {0, "I"}, {2, "L"}, {0, "I"},
        {3, "I"}, {-1, "I"},          // not a cinematic: nothing changes
    };
    for (const Step& s : steps) {
        stage->ChangeCinematic(static_cast<State>(s.state));
        EXPECT_EQ(Active(), s.active) << "after state " << s.state;
    }
}

TEST_F(CinematicStageTest, AnUnknownStateLeavesEvenAMixedSceneAsItWas) {
    stage->lose->SetActive(false);
    stage->ChangeCinematic(static_cast<State>(3));
    EXPECT_EQ(Active(), "IW");
}

TEST_F(CinematicStageTest, SwitchingRestartsTheChosenCinematicAndMissingContentIsSkipped) {
    stage->ChangeCinematic(State::Win);
    stage->ChangeCinematic(State::Lose);
    stage->ChangeCinematic(State::Win);
    EXPECT_EQ(Starts(stage->win), 2); // created active (already shown: no restart), then shown again
    Engine::GameObject* lose = stage->lose;
    stage->ChangeCinematic(State::Intro);
    stage->win = nullptr;
    stage->ChangeCinematic(State::Win);
    EXPECT_FALSE(stage->intro->ActiveSelf());
    EXPECT_FALSE(lose->ActiveSelf());
}

TEST_F(CinematicStageTest, TheStageShowsOnlyWhileItsCameraIsOnAndResumesWithTheChosenCinematic) {
    Engine::GameObject* camera = Engine::GameObject::Create("CinematicCamera");
    camera->AddComponent<CameraContent>()->content = root;
    stage->ChangeCinematic(State::Intro);
    const int introStarts = Starts(stage->intro);

    camera->SetActive(false); // a match is played through the game camera
    EXPECT_FALSE(root->ActiveSelf());
    EXPECT_FALSE(stage->intro->ActiveInHierarchy());
    stage->ChangeCinematic(State::Lose); // the match has ended, under the fade

    camera->SetActive(true);
    EXPECT_TRUE(root->ActiveSelf());
    EXPECT_EQ(Active(), "L");
    EXPECT_TRUE(stage->lose->ActiveInHierarchy());
    EXPECT_EQ(Starts(stage->intro), introStarts);
}

TEST_F(CinematicStageTest, ACameraWhoseContentWasDestroyedFirstDoesNothing) {
    Engine::GameObject* camera = Engine::GameObject::Create("CinematicCamera");
    auto* content = camera->AddComponent<CameraContent>();
    content->content = root;
    Engine::GameObject* other = Engine::GameObject::Create("Other");
    Engine::GameObject::Destroy(root);
    driver.Step();
    EXPECT_EQ(content->content.Get(), nullptr); // the weak reference let go of the freed stage
    camera->SetActive(false);
    camera->SetActive(true);
    EXPECT_TRUE(camera->ActiveSelf());
    EXPECT_TRUE(content->IsActiveAndEnabled());
    EXPECT_TRUE(other->ActiveSelf()); // nothing else was switched in its place
}

} // namespace
