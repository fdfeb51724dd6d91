// The manager: kills by target, counting, the current manager, and tweens whose target is freed.
#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/Object.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

using namespace Engine;

namespace {

// A target that owns the value its tweens write.
struct Box : Object {
    float value = 0.f;
};

// Kept outside Box so that setter calls can still be counted after a box is freed.
int g_setterCalls = 0;

// The lambdas hold a raw pointer. Passing the box as the target as well is what lets the tween
// system notice that it is gone before calling them.
Tween TweenBox(Box* box, float end, float duration) {
    return Tweens::To<float>(
               box, [box] { return box->value; },
               [box](float v) {
                   ++g_setterCalls;
                   box->value = v; // AddressSanitizer reports this if it ever runs on a freed box
               },
               end, duration)
        .SetEase(Ease::Linear);
}

class TweenManagerTest : public ::testing::Test {
protected:
    // The counter is global, so without this reset the calls of one test would leak into the next.
    void SetUp() override { g_setterCalls = 0; }
    Clock clock;
    TweenManager tweens{clock};
};

TEST_F(TweenManagerTest, KillByTargetStopsOnlyThatTargetsTweens) {
    Box first;
    Box second;
    int completed = 0;
    // Both tweens write the same value, so the final 2 shows that the one made later was also
    // completed later.
    TweenBox(&first, 1.f, 1.f).OnComplete([&] { ++completed; });
    TweenBox(&first, 2.f, 1.f).OnComplete([&] { ++completed; });
    Tween other = TweenBox(&second, 1.f, 1.f);
    tweens.Update(0.25f, 0.25f);
    tweens.Kill(nullptr); // tied to nothing is not a target
    EXPECT_EQ(tweens.ActiveCount(), 3u);
    tweens.Kill(&first, true);
    EXPECT_EQ(first.value, 2.f); // both completed, in the order they were made
    EXPECT_EQ(completed, 2);
    EXPECT_TRUE(other.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 1u);
    // Without the complete flag the value stays where the only update left it, a quarter of the
    // way.
    tweens.Kill(&second);
    EXPECT_FLOAT_EQ(second.value, 0.25f);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenManagerTest, ATweenWhoseTargetIsFreedIsDroppedWithoutTouchingIt) {
    auto box = std::make_unique<Box>();
    int callbacks = 0;
    Tween t = TweenBox(box.get(), 1.f, 1.f).OnKill([&] { ++callbacks; }).OnComplete([&] { ++callbacks; });
    // Still in its delay when the box goes, so dropping must cover tweens that have not started as
    // well as running ones.
    Tween waiting = TweenBox(box.get(), 1.f, 1.f).SetDelay(5.f).OnStart([&] { ++callbacks; });
    tweens.Update(0.25f, 0.25f);
    // The first update has already called the setter, so the later checks compare with this count
    // and not with zero.
    const int callsBefore = g_setterCalls;
    box.reset();
    tweens.Update(0.25f, 0.25f);
    EXPECT_EQ(g_setterCalls, callsBefore);
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(waiting.IsActive());
    t.Kill(true); // still a no-op afterwards
    EXPECT_EQ(g_setterCalls, callsBefore);
}

TEST_F(TweenManagerTest, ACompleteOrKillAfterTheTargetIsFreedDoesNotTouchItEither) {
    auto box = std::make_unique<Box>();
    int callbacks = 0;
    Tween t = TweenBox(box.get(), 1.f, 1.f).OnComplete([&] { ++callbacks; }).OnKill([&] { ++callbacks; });
    Tween u = TweenBox(box.get(), 1.f, 1.f).OnKill([&] { ++callbacks; });
    // No Update follows, so the manager has no frame in which to drop these tweens. Complete, Kill
    // and KillAll must each find out for themselves that the target is gone.
    box.reset();
    t.Complete();
    u.Kill();
    tweens.KillAll(true);
    EXPECT_EQ(g_setterCalls, 0);
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenManagerTest, ATweenMadeBeforeTheTweenPhasePlaysInThatFrame) {
    Box box;
    TweenBox(&box, 1.f, 1.f);
    EXPECT_EQ(tweens.ActiveCount(), 1u);
    // Unlike a tween made by a callback inside Update, this one gets the whole half second.
    tweens.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(box.value, 0.5f);
}

// A plain TEST, because the fixture's own manager would already be current and the checks for
// having none would fail.
TEST(TweenManagerCurrent, TheMostRecentLiveManagerIsCurrent) {
    Clock clock;
    EXPECT_FALSE(TweenManager::HasCurrent());
    EXPECT_THROW(TweenManager::Current(), std::logic_error);
    float v = 0.f;
    // The handle, the value and the counter live outside both scopes, so they can be used after
    // the inner manager is destroyed.
    Tween orphan;
    int killed = 0;
    {
        TweenManager outer(clock);
        {
            TweenManager inner(clock);
            EXPECT_EQ(&TweenManager::Current(), &inner);
            orphan = Tweens::To<float>(nullptr, [&] { return v; }, [&](float x) { v = x; }, 1.f, 1.f)
                         .OnKill([&] { ++killed; });
            EXPECT_EQ(inner.ActiveCount(), 1u);
            EXPECT_EQ(outer.ActiveCount(), 0u);
        } // the manager goes: its tweens end without callbacks, their handles stay safe
        EXPECT_FALSE(orphan.IsActive());
        EXPECT_EQ(killed, 0);
        // With its manager gone the handle has nothing to rewind, and the call must do nothing.
        orphan.Restart();
        EXPECT_EQ(&TweenManager::Current(), &outer);
    }
    EXPECT_FALSE(TweenManager::HasCurrent());
    // A tween cannot exist without a manager to play it, so creating one throws instead of
    // returning an empty handle.
    EXPECT_THROW(Tweens::To<float>(nullptr, [&] { return v; }, [&](float x) { v = x; }, 1.f, 1.f), std::logic_error);
}

} // namespace
