// Component lifecycle, activation cascade, callback order and deferred destroy.
#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Component.h"
#include "engine/FrameDriver.h"
#include "engine/GameObject.h"
#include "engine/MainThread.h"
#include "engine/SceneLoadingOperation.h"
#include "engine/World.h"
#include "tests/engine/CallbackRecorder.h"

using namespace Engine;

namespace {

using Recorder = EngineTesting::CallbackRecorder;

// Recorder components append lines such as "a.Update" to log, so a test can compare the exact
// order of callbacks. The world and driver are new for each test.
class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { Recorder::Record(&log); }
    // The recorder was given the address of this fixture's log. Clearing it here keeps it from
    // pointing at a dead fixture, and leaves the callbacks of the world's own teardown unrecorded.
    void TearDown() override { Recorder::Record(nullptr); }
    // Hands over the lines so far and leaves log empty, so each check sees only what happened
    // since the last one.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }
    std::vector<std::string> log;
    // Declared before driver, which is built from it; members are destroyed in reverse, so the
    // driver also goes first.
    World world;
    FrameDriver driver{world, 0.02f}; // one fixed step per frame
};

using Lines = std::vector<std::string>;

// Awake and OnEnable run inside AddComponent, before any frame. Start waits for the first step and
// comes ahead of even FixedUpdate.
TEST_F(LifecycleTest, FirstFrameRunsStartThenCallbacksInFrameOrder) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Recorder>("a");
    EXPECT_EQ(Take(), (Lines{"a.Awake", "a.OnEnable"}));
    driver.Step();
    EXPECT_EQ(Take(), (Lines{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, CallbacksRunInOrderOfEnablingAndReEnablingMovesToTheEnd) {
    GameObject* a = GameObject::Create("a");
    auto* ra = a->AddComponent<Recorder>("a");
    GameObject::Create("b")->AddComponent<Recorder>("b");
    driver.Step();
    Take();
    // Turning the component off and on puts it behind "b" in every phase. The two toggles call
    // back at once, which is why their lines precede the frame's.
    ra->SetEnabled(false);
    ra->SetEnabled(true);
    driver.Step();
    Lines expected{"a.OnDisable", "a.OnEnable", "b.FixedUpdate", "a.FixedUpdate", "b.Update", "a.Update",
                   "b.LateUpdate", "a.LateUpdate"};
    EXPECT_EQ(Take(), expected);
}

// Under an inactive parent the child keeps its own active flag but gets no callback at all. Awake
// runs once, at the first activation, and later switches bring only OnEnable and OnDisable.
TEST_F(LifecycleTest, InactiveObjectDefersAwakeUntilActivatedThroughItsParent) {
    GameObject* parent = GameObject::Create("p");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("c", &parent->transform());
    child->AddComponent<Recorder>("c");
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());

    parent->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"c.Awake", "c.OnEnable"}));
    parent->SetActive(false);
    EXPECT_EQ(Take(), (Lines{"c.OnDisable"}));
    EXPECT_FALSE(child->ActiveInHierarchy());
}

// Awake depends on the object being active, OnEnable and Start on the component being enabled as
// well.
TEST_F(LifecycleTest, DisabledComponentIsAwokenButNotEnabled) {
    GameObject* go = GameObject::Create("a");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>("a");
    r->SetEnabled(false);
    go->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"a.Awake"}));
    driver.Step();
    EXPECT_TRUE(Take().empty()); // no Start before it is enabled
    r->SetEnabled(true);
    driver.Step();
    EXPECT_EQ(Take(), (Lines{"a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndDisablesFirst) {
    GameObject* parent = GameObject::Create("p");
    parent->AddComponent<Recorder>("p");
    GameObject* child = GameObject::Create("c", &parent->transform());
    child->AddComponent<Recorder>("c");
    driver.Step();
    Take();
    // A Ref turns false once its object is gone, so it tells the marked but living child from the
    // destroyed one.
    Ref<GameObject> childRef(child);

    GameObject::Destroy(parent);
    EXPECT_TRUE(parent->IsDestroyed());
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(childRef);
    driver.Step();
    // Both objects still get a whole last frame. Then every OnDisable runs before the first
    // OnDestroy, parent ahead of child in each round.
    Lines expected{"p.FixedUpdate", "c.FixedUpdate", "p.Update",    "c.Update",   "p.LateUpdate",
                   "c.LateUpdate",  "p.OnDisable",   "c.OnDisable", "p.OnDestroy", "c.OnDestroy"};
    EXPECT_EQ(Take(), expected);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(world.Find("c"), nullptr);
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
    GameObject* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>("a");
    go->AddComponent<Recorder>("b");
    GameObject::Destroy(r);
    GameObject::Destroy(r); // twice is harmless
    driver.Step();
    // A local that hides the fixture's log, which Take has just emptied.
    Lines log = Take();
    EXPECT_EQ(std::count(log.begin(), log.end(), "a.OnDestroy"), 1);
    // Fatal, because the next line dereferences the result. The remaining component must be "b".
    ASSERT_NE(go->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(go->GetComponent<Recorder>()->id, "b");
}

// The component never had its Awake, so it has nothing to undo and is destroyed without a
// callback.
TEST_F(LifecycleTest, NeverActiveComponentGetsNoOnDestroy) {
    GameObject* go = GameObject::Create("a");
    go->SetActive(false);
    go->AddComponent<Recorder>("a");
    GameObject::Destroy(go);
    driver.Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisables) {
    GameObject* off = GameObject::Create("off");
    off->SetActive(false);
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Recorder>("a");
    Take();
    // SetParent itself applies the new parent's state, without waiting for a frame.
    go->transform().SetParent(&off->transform());
    EXPECT_EQ(Take(), (Lines{"a.OnDisable"}));
    go->transform().SetParent(nullptr);
    EXPECT_EQ(Take(), (Lines{"a.OnEnable"}));
}

TEST_F(LifecycleTest, WorldShutdownDisablesAndDestroysEverything) {
    {
        // A new World becomes the current one, which Create then uses. Its destruction brings back
        // the previous one, and disables its components before destroying them.
        World inner;
        GameObject::Create("x")->AddComponent<Recorder>("x");
        EXPECT_EQ(&World::Current(), &inner);
    }
    EXPECT_EQ(&World::Current(), &world);
    EXPECT_EQ(Take(), (Lines{"x.Awake", "x.OnEnable", "x.OnDisable", "x.OnDestroy"}));
}

TEST_F(LifecycleTest, LookupsFindActiveObjectsAndComponentsInChildren) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", &root->transform());
    GameObject* b = GameObject::Create("b", &a->transform());
    b->AddComponent<Recorder>("deep");
    b->SetTag("Bumper");
    // The path is relative to the object searched from, so "root" is not part of it.
    EXPECT_EQ(root->transform().Find("a/b"), &b->transform());
    EXPECT_EQ(root->GetComponentInChildren<Recorder>()->id, "deep");
    EXPECT_EQ(b->GetComponentInParent<Recorder>()->id, "deep");
    EXPECT_EQ(world.FindWithTag("Bumper").size(), 1u);
    a->SetActive(false);
    // Inactive objects are left out of lookups by default; passing true includes them. Here "b" is
    // inactive only through its parent "a".
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Recorder>(true), nullptr);
    EXPECT_EQ(GameObject::Find("b"), nullptr);
}

} // namespace

namespace {

// Unloading works in two steps: the scene's name and active role go at once, its objects at the
// end of the next frame. An object marked DontDestroyOnLoad outlives it.
TEST_F(LifecycleTest, UnloadingASceneDestroysItsRootsButKeepsPersistentOnes) {
    const int first = world.CreateScene("0 - Splash");
    const int menu = world.CreateScene("1 - Menu");
    const int later = world.CreateScene("2 - Game");
    world.SetActiveScene(menu);
    GameObject* inMenu = GameObject::Create("menu");
    GameObject* kept = GameObject::Create("kept");
    kept->DontDestroyOnLoad();
    GameObject* child = GameObject::Create("child", &inMenu->transform());
    EXPECT_EQ(child->Scene(), menu);
    // Now a root of its own, the child must be found by the unloading through its scene and not
    // through its former parent.
    child->transform().SetParent(nullptr); // a new root stays in its scene
    EXPECT_EQ(child->Scene(), menu);
    world.UnloadSceneAsync(menu);
    // Forgotten at once, the active role going to the scene loaded last; the objects go with the frame.
    EXPECT_EQ(world.FindScene("1 - Menu"), 0);
    // Two scenes are left, and the one created last takes over, not the first.
    EXPECT_EQ(world.ActiveScene(), later);
    driver.Step();
    EXPECT_NE(world.SceneName(first), nullptr);
    EXPECT_EQ(world.Find("menu"), nullptr);
    EXPECT_EQ(world.Find("child"), nullptr);
    EXPECT_EQ(world.Find("kept"), kept);
    EXPECT_EQ(world.FindScene("1 - Menu"), 0);
}

TEST_F(LifecycleTest, WorkPostedFromAnotherThreadRunsOnTheNextFrame) {
    int ran = 0;
    // Joining here ensures the work is already queued when the count is checked, so a 0 means
    // waiting for the frame and not a slow thread.
    std::thread([&] { MainThread::Post([&] { ++ran; }); }).join();
    EXPECT_EQ(ran, 0);
    driver.Step();
    EXPECT_EQ(ran, 1);
    driver.Step();
    // Still 1 after a second frame: posted work is run once and then dropped from the queue.
    EXPECT_EQ(ran, 1);
}

} // namespace
