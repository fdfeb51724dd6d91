// Timed routines and delayed calls: timing, nesting and stopping.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Component.h"
#include "engine/FrameDriver.h"
#include "engine/GameObject.h"
#include "engine/RoutineScheduler.h"
#include "engine/Time.h"
#include "engine/World.h"

using namespace Engine;

namespace {

// Records what routines do and in which frame. Mark appends the current frame count, so "begin@0"
// means the step ran before any frame was driven, and lateFrames lists the frames in which
// LateUpdate ran.
class Host : public Behaviour<Host> {
public:
    std::vector<std::string> events;
    void Mark(const std::string& what) { events.push_back(what + "@" + std::to_string(Time::FrameCount())); }
    void LateUpdate() override { lateFrames.push_back(Time::FrameCount()); }
    std::vector<std::uint64_t> lateFrames;
};

class RoutineTest : public ::testing::Test {
protected:
    // Members are built in this order: the driver needs the world, and the object and its
    // component are created once the world exists. Destruction runs the other way round.
    World world;
    FrameDriver driver{world}; // 1/60 s frames
    GameObject* go = GameObject::Create("host");
    Host* host = go->AddComponent<Host>();
};

// At 60 frames a second the first wait ends on frame 60 and the second, counted from there, on
// frame 90.
Routine Seconds(Host* h) {
    h->Mark("begin");
    co_await WaitSeconds(1.f);
    h->Mark("one second");
    co_await WaitSeconds(0.5f);
    h->Mark("and a half");
}

TEST_F(RoutineTest, RunsToFirstWaitAtOnceAndResumesOnTheFrameTheWaitEnds) {
    host->StartRoutine(Seconds(host));
    EXPECT_EQ(host->events, (std::vector<std::string>{"begin@0"}));
    driver.RunFrames(100);
    EXPECT_EQ(host->events, (std::vector<std::string>{"begin@0", "one second@60", "and a half@90"}));
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

// The flag is read through a pointer each time the condition is tested, so it has to outlive the
// routine's wait.
Routine Frames(Host* h, bool* flag) {
    co_await WaitFrame();
    h->Mark("next frame");
    co_await WaitEndOfFrame();
    h->Mark("end of frame");
    co_await WaitUntil([flag] { return *flag; });
    h->Mark("until");
}

TEST_F(RoutineTest, FrameEndOfFrameAndUntilWaits) {
    bool flag = false;
    driver.Step(); // frame 1
    host->StartRoutine(Frames(host, &flag));
    driver.Step(); // frame 2: next frame, then end of that frame
    EXPECT_EQ(host->events, (std::vector<std::string>{"next frame@2", "end of frame@2"}));
    // End-of-frame resumption comes after LateUpdate of the same frame.
    EXPECT_EQ(host->lateFrames.back(), 2u);
    // Frames 3 to 5 find the flag false and add no event. It is set between frames, so frame 6 is
    // the first that can resume the routine.
    driver.RunFrames(3);
    EXPECT_EQ(host->events.size(), 2u);
    flag = true;
    driver.Step();
    EXPECT_EQ(host->events.back(), "until@6");
}

Routine Realtime(Host* h) {
    co_await WaitRealtime(0.5f);
    h->Mark("real");
}

TEST_F(RoutineTest, RealtimeWaitIgnoresTimeScaleButSecondsDoNot) {
    host->StartRoutine(Realtime(host));
    host->StartRoutine(Seconds(host));
    // A time scale of 0 freezes scaled seconds, so Seconds stays at its first wait for all 120
    // frames, while half a real second still ends on frame 30.
    Time::SetTimeScale(0.f);
    driver.RunFrames(120);
    EXPECT_EQ(host->events, (std::vector<std::string>{"begin@0", "real@30"}));
}

Routine Child(Host* h) {
    h->Mark("child start");
    co_await WaitFrame();
    h->Mark("child end");
}

// Awaiting a routine starts it at once and resumes the parent in the frame the child ends. So
// frame 1 holds the first child's end, the parent's mark and the second child's start.
Routine Parent(Host* h) {
    co_await Child(h);
    h->Mark("parent resumed");
    co_await Child(h);
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEnd) {
    host->StartRoutine(Parent(host));
    driver.RunFrames(3);
    std::vector<std::string> expected{"child start@0", "child end@1", "parent resumed@1", "child start@1",
                                      "child end@2"};
    EXPECT_EQ(host->events, expected);
}

TEST_F(RoutineTest, DeactivationStopsRoutinesButNotDelayedCalls) {
    host->StartRoutine(Seconds(host));
    host->Invoke([this] { host->Mark("invoked"); }, 0.5f);
    driver.RunFrames(10);
    // The object is inactive from frame 10 to 70. The delayed call still fires on frame 30, but
    // the routine is dropped, not paused: reactivation does not bring back its mark due at frame
    // 60.
    go->SetActive(false);
    driver.RunFrames(60);
    go->SetActive(true);
    driver.RunFrames(60);
    EXPECT_EQ(host->events, (std::vector<std::string>{"begin@0", "invoked@30"}));
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
    // Starting on an inactive object does nothing.
    go->SetActive(false);
    EXPECT_FALSE(host->StartRoutine(Seconds(host)));
}

TEST_F(RoutineTest, DestructionCancelsDelayedCalls) {
    // The call is due after about 6 frames and uses a component of the destroyed object, so
    // running 20 frames shows that it was cancelled and not merely late.
    host->Invoke([this] { host->Mark("never"); }, 0.1f);
    GameObject::Destroy(go);
    driver.RunFrames(20);
    EXPECT_EQ(world.Routines().PendingInvokeCount(), 0u);
}

// Stopping itself does not cut the running body short: "b" is still marked, and the routine just
// never returns from its next wait.
Routine StopsItself(Host* h, RoutineHandle* self) {
    h->Mark("a");
    co_await WaitFrame();
    h->StopRoutine(*self);
    h->Mark("b");
    co_await WaitFrame();
    h->Mark("never");
}

TEST_F(RoutineTest, ARoutineMayStopItself) {
    RoutineHandle handle;
    // The body runs up to its first wait before StartRoutine returns, so the handle is assigned
    // only afterwards. StopsItself reads it after that wait, when it is set.
    handle = host->StartRoutine(StopsItself(host, &handle));
    driver.RunFrames(3);
    EXPECT_EQ(host->events, (std::vector<std::string>{"a@0", "b@1"}));
    EXPECT_FALSE(host->IsRoutineRunning(handle));
}

Routine Throws(Host* h) {
    co_await WaitFrame();
    h->Mark("before");
    throw std::runtime_error("boom");
}

// The exception must not leave RunFrames or disturb the other routine, which still reaches its
// one-second mark on frame 60.
TEST_F(RoutineTest, AnErrorEndsOnlyThatRoutine) {
    host->StartRoutine(Throws(host));
    host->StartRoutine(Seconds(host));
    driver.RunFrames(61);
    EXPECT_EQ(host->events, (std::vector<std::string>{"begin@0", "before@1", "one second@60"}));
}

} // namespace
