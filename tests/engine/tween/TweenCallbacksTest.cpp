// Callbacks: their order, and callbacks that kill or create tweens in the middle of a frame.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/tween/TweenFixture.h"

using namespace Engine;

namespace {

using TweenCallbacks = TweenTesting::TweenFixture;

// Five frames of 0.5s against a delay of 0.5s and a length of 1s. The first frame uses up the
// delay and plays at time 0, the next two play at 0.5 and 1, which makes three updates. The last
// two frames must add no calls.
TEST_F(TweenCallbacks, RunInOrderStartUpdatesCompleteKill) {
    std::vector<std::string> calls;
    Linear(x, 1.f, 1.f)
        .SetDelay(0.5f)
        .OnStart([&] { calls.push_back("start"); })
        .OnUpdate([&] { calls.push_back("update"); })
        .OnComplete([&] { calls.push_back("complete"); })
        .OnKill([&] { calls.push_back("kill"); });
    for (int i = 0; i < 5; ++i) tweens.Update(0.5f, 0.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "update", "update", "update", "complete", "kill"}));
}

TEST_F(TweenCallbacks, ATweenKillingItselfFromOnUpdateStopsThereAndOthersPlayOn) {
    int updates = 0;
    int completed = 0;
    int killed = 0;
    // Declared before it is assigned, because the callback captures it by reference and needs the
    // finished handle only when a frame runs.
    Tween self;
    self = Linear(x, 1.f, 1.f)
               .OnUpdate([&] {
                   if (++updates == 2) self.Kill();
               })
               .OnComplete([&] { ++completed; })
               .OnKill([&] { ++killed; });
    Linear(y, 1.f, 1.f);
    for (int i = 0; i < 4; ++i) tweens.Update(0.25f, 0.25f);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);
    // The value is written before OnUpdate runs, so x keeps the second frame's 2 * 0.25 = 0.5
    // after the kill.
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_EQ(y, 1.f);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenCallbacks, KillingFromInsideOnCompleteIsSafeAndEndsOnce) {
    int completed = 0;
    int killed = 0;
    // A copy of the handle inside its own callback is a cycle; ending the tween must break it
    // (LeakSanitizer reports the tween otherwise).
    Tween self = Linear(x, 1.f, 1.f);
    self.OnComplete([&completed, self]() mutable {
            ++completed;
            // Kill(true) asks for completion while the tween is already completing, so it must not
            // run OnComplete again.
            self.Kill(true);
            self.Kill();
        })
        .OnKill([&] { ++killed; });
    tweens.Update(2.f, 2.f);
    // A further frame must find nothing left to end.
    tweens.Update(2.f, 2.f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(x, 1.f);

    // The same through an outside Kill(true).
    completed = killed = 0;
    Tween other = Linear(y, 1.f, 1.f).OnComplete([&] {
        ++completed;
        // Reaches the same tween through the manager while its own Kill(true) is still running;
        // the counts must stay at one each.
        tweens.KillAll(true);
    });
    other.OnKill([&] { ++killed; });
    other.Kill(true);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(killed, 1);
}

TEST_F(TweenCallbacks, ATweenMadeByACallbackStartsOnTheNextFrame) {
    Tween follow;
    // Adds a tween while the manager is in the middle of its update, so the running pass must cope
    // with the list growing and leave the newcomer alone.
    Linear(x, 1.f, 0.5f).OnComplete([&] { follow = Linear(y, 1.f, 1.f); });
    tweens.Update(0.5f, 0.5f);
    ASSERT_TRUE(follow.IsActive());
    EXPECT_EQ(y, 0.f); // made during the tween phase: it has not played yet
    EXPECT_EQ(tweens.ActiveCount(), 1u);
    tweens.Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(y, 0.25f);
}

TEST_F(TweenCallbacks, KillAllFromACallbackStopsTweensNotYetUpdatedThisFrame) {
    int laterUpdates = 0;
    // This tween was made first and is updated first. Its own x is already written when the
    // callback runs, hence 0.25, while the second tween is killed before its turn and y stays at
    // 0.
    Linear(x, 1.f, 1.f).OnUpdate([&] { tweens.KillAll(); });
    Linear(y, 1.f, 1.f).OnUpdate([&] { ++laterUpdates; });
    tweens.Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(x, 0.25f);
    EXPECT_EQ(y, 0.f);
    EXPECT_EQ(laterUpdates, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

} // namespace
