// Scene loading: scenes built in steps over frames, dormant until activation, then alive in order;
// the synchronous load of the first scene; unloading that keeps the objects kept across loads.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Component.h"
#include "engine/FrameDriver.h"
#include "engine/GameObject.h"
#include "engine/SceneLoading.h"
#include "engine/SceneLoadingOperation.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "tests/engine/CallbackRecorder.h"

using namespace Engine;

namespace {

using Recorder = EngineTesting::CallbackRecorder;

class SceneLoadingTest : public ::testing::Test {
protected:
    SceneLoadingTest() {
        Recorder::Record(&log, {"Awake", "OnEnable", "Start", "Update"});
        // Three steps: a root with a child, a second root, a copy of a template.
        SceneLoading::Register("Test/Three", [](SceneLoading::Steps& steps) {
            steps.Add("a", [] {
                GameObject* a = GameObject::Create("a");
                a->AddComponent<Recorder>("a");
                GameObject::Create("a child", &a->transform())->AddComponent<Recorder>("a child");
            });
            steps.Add("b", [] { GameObject::Create("b")->AddComponent<Recorder>("b"); });
            steps.Add("copy", [] { World::Current().InstantiateTemplate("Test/Thing"); });
        });
        Templates::Register("Test/Thing", [](Transform* parent) {
            GameObject* thing = GameObject::Create("thing", parent);
            thing->AddComponent<Recorder>("thing");
            return thing;
        });
    }
    ~SceneLoadingTest() override {
        SceneLoading::Unregister("Test/Three");
        Templates::Unregister("Test/Thing");
        Recorder::Record(nullptr);
    }
    // The scene's root objects by name, sorted (the world keeps no order among roots).
    std::vector<std::string> Names(int scene) const {
        std::vector<std::string> out;
        for (GameObject* root : world.SceneRoots(scene)) out.push_back(root->Name());
        std::sort(out.begin(), out.end());
        return out;
    }

    std::vector<std::string> log;
    World world;
    FrameDriver driver{world};
};

TEST_F(SceneLoadingTest, AHeldLoadBuildsOneStepPerFrameAndStaysDormantUntilAllowed) {
    const int first = world.ActiveScene();
    auto op = world.LoadSceneAsync("Test/Three");
    // Set before the first frame is driven, so the load cannot activate by itself once its last
    // step is built.
    op->allowSceneActivation = false;
    EXPECT_FLOAT_EQ(op->Progress(), 0.f);
    std::vector<float> progress;
    for (int frame = 0; frame < 5; ++frame) {
        driver.Step();
        progress.push_back(op->Progress());
    }
    // Building accounts for the first 0.9 of progress: one of three steps gives 0.3, two give 0.6,
    // three give 0.9. The value then holds there until activation is allowed.
    EXPECT_FLOAT_EQ(progress[0], 0.3f);
    EXPECT_FLOAT_EQ(progress[1], 0.6f);
    for (int i = 2; i < 5; ++i) EXPECT_FLOAT_EQ(progress[i], 0.9f) << i;
    EXPECT_FALSE(op->IsDone());
    // The streamed text is evaluated only if the check fails, so front() is not called on an empty
    // log.
    EXPECT_TRUE(log.empty()) << log.front(); // nothing woke, started or ticked
    EXPECT_EQ(world.Find("a"), nullptr);
    EXPECT_EQ(world.ActiveScene(), first);

    op->allowSceneActivation = true;
    // One frame does the whole wake-up: activation, every Start and the first Update all happen
    // inside this Step.
    driver.Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 1.f);
    // Awake and OnEnable root by root in creation order, then every Start, then the frame's callbacks.
    const std::vector<std::string> expected{
        "a.Awake",     "a.OnEnable", "a child.Awake", "a child.OnEnable", "b.Awake",  "b.OnEnable",
        "thing.Awake", "thing.OnEnable", "a.Start",   "a child.Start",    "b.Start",  "thing.Start",
        "a.Update",    "a child.Update", "b.Update",  "thing.Update"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(Names(op->Scene()), (std::vector<std::string>{"a", "b", "thing"}));
    EXPECT_EQ(world.ActiveScene(), first); // additive: the active scene stays
}

TEST_F(SceneLoadingTest, AnAllowedLoadActivatesWithItsLastStepAndAnEmptySceneIsBuiltAtOnce) {
    auto op = world.LoadSceneAsync("Test/Three");
    // Two frames build two of the three steps. Without a hold, the third frame builds the last one
    // and activates the scene as well.
    driver.RunFrames(2);
    EXPECT_FALSE(op->IsDone());
    driver.Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_NE(world.Find("thing"), nullptr);

    SceneLoading::Register("Test/Empty", [](SceneLoading::Steps&) {});
    auto empty = world.LoadSceneAsync("Test/Empty");
    empty->allowSceneActivation = false;
    // No frame has run since the call: with no steps to build, progress stands at 0.9 at once and
    // only activation remains.
    EXPECT_FLOAT_EQ(empty->Progress(), 0.9f);
    SceneLoading::Unregister("Test/Empty");
}

TEST_F(SceneLoadingTest, TheFirstSceneLoadsWithinTheCallAndBecomesActive) {
    const int scene = world.LoadScene("Test/Three");
    EXPECT_EQ(world.ActiveScene(), scene);
    // Four recorders (a, its child, b and the template copy) with two callbacks each make 8
    // entries.
    EXPECT_EQ(log.size(), 8u); // every Awake and OnEnable; Start waits for the first frame
    EXPECT_EQ(log.front(), "a.Awake");
    EXPECT_EQ(Names(scene), (std::vector<std::string>{"a", "b", "thing"}));
    // An object created without a parent joins the active scene, which is now the one just loaded.
    GameObject* later = GameObject::Create("later");
    EXPECT_EQ(later->Scene(), scene);
    // The synchronous load throws for an unregistered name, while the asynchronous one returns an
    // operation that never completes.
    EXPECT_THROW(world.LoadScene("Test/Nothing"), std::runtime_error);
}

TEST_F(SceneLoadingTest, UnloadingKeepsPersistentObjectsAndHandsTheActiveRoleToTheSceneLoadedLast) {
    const int splash = world.LoadScene("Test/Three");
    GameObject* kept = GameObject::Create("kept");
    kept->AddComponent<Recorder>("kept");
    // Takes the object out of the splash scene's fate, so it is still found after that scene is
    // unloaded.
    kept->DontDestroyOnLoad();
    // An object a waking component creates at the root belongs to the waking scene.
    SceneLoading::Register("Test/Menu", [](SceneLoading::Steps& steps) {
        steps.Add("menu", [] {
            // onAwake can be assigned after AddComponent because the scene is dormant while its
            // steps run: Awake comes only at activation. In a live scene the component could wake
            // before the assignment.
            GameObject::Create("menu")->AddComponent<Recorder>("menu")->onAwake = [] { GameObject::Create("spawned"); };
        });
    });
    auto load = world.LoadSceneAsync("Test/Menu");
    driver.Step();
    ASSERT_TRUE(load->IsDone());
    EXPECT_EQ(world.Find("spawned")->Scene(), load->Scene());

    auto unload = world.UnloadSceneAsync("Test/Three");
    EXPECT_FALSE(unload->IsDone());
    // The active role has moved to the menu scene within the call itself, before a frame has
    // removed any object of the old one.
    EXPECT_EQ(world.ActiveScene(), load->Scene());
    driver.Step();
    EXPECT_EQ(world.Find("a"), nullptr);
    EXPECT_EQ(world.Find("thing"), nullptr);
    EXPECT_EQ(world.Find("kept"), kept);
    EXPECT_NE(world.Find("menu"), nullptr);
    EXPECT_NE(world.Find("spawned"), nullptr);
    // The unloaded scene's number no longer resolves to a name.
    EXPECT_EQ(world.SceneName(splash), nullptr);
    driver.Step();
    EXPECT_TRUE(unload->IsDone());
    // The template's prototype belongs to the world: copies can still be made.
    EXPECT_NE(world.InstantiateTemplate("Test/Thing"), nullptr);
    // The fixture's destructor unregisters only its own two paths, so a scene registered inside a
    // test is removed there too.
    SceneLoading::Unregister("Test/Menu");
}

TEST_F(SceneLoadingTest, AnUnknownSceneNeverLoadsAndAFailingStepStopsTheFrameAndDropsItsScene) {
    auto unknown = world.LoadSceneAsync("Test/Nothing");
    driver.RunFrames(3);
    EXPECT_FALSE(unknown->IsDone());
    EXPECT_FLOAT_EQ(unknown->Progress(), 0.f);

    SceneLoading::Register("Test/Broken", [](SceneLoading::Steps& steps) {
        steps.Add("ok", [] { GameObject::Create("built"); });
        steps.Add("bad", [] { throw std::runtime_error("Levels/Bad.json: tiles[3].kind: unknown kind"); });
    });
    auto broken = world.LoadSceneAsync("Test/Broken");
    // The first frame builds the good step. The second runs the bad one, whose exception passes
    // out of driver.Step to the caller instead of being swallowed.
    driver.Step();
    EXPECT_THROW(driver.Step(), std::runtime_error);
    EXPECT_EQ(world.SceneName(broken->Scene()), nullptr);
    driver.Step(); // the frame loop goes on without the failed load
    // The object made by the good step is gone too, so a half-built scene leaves nothing behind.
    EXPECT_TRUE(world.SceneRoots(broken->Scene()).empty());
    SceneLoading::Unregister("Test/Broken");
}

} // namespace
