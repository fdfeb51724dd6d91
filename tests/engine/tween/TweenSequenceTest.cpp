// Sequences: placing tweens and callbacks on a timeline, loops, nesting and kills.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Object.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace Engine;

namespace {

using TweenSequence = TweenTesting::TweenFixture;

// The second tween reads its start value when the playhead reaches it, not when it is appended. At
// 1.5 s it is halfway from 5 to 10, so x is 7.5; a start of 0 read while building would give 5.
TEST_F(TweenSequence, AppendedTweensChainFromWhereThePreviousLeftOff) {
    int completed = 0;
    Sequence s = Tweens::Sequence()
                     .Append(Linear(x, 5.f, 1.f))
                     .Append(Linear(x, 10.f, 1.f))
                     .OnComplete([&] { ++completed; });
    EXPECT_FLOAT_EQ(s.Duration(), 2.f);
    EXPECT_EQ(tweens.ActiveCount(), 1u); // the tweens inside are the sequence's, not the manager's
    Run(0.5f);
    EXPECT_FLOAT_EQ(x, 2.5f);
    Run(1.f);
    EXPECT_FLOAT_EQ(x, 7.5f); // the second tween read 5 when it started
    Run(0.5f);
    EXPECT_EQ(x, 10.f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(s.IsActive());
}

// Before the prepend, x and y cover 0 to 1 and z covers 0.5 to 1.5. The appended interval counts
// from the end of the whole timeline, 1.5, and so ends at 2. The prepended second then shifts
// every entry: x and y run from 1 to 2, z from 1.5 to 2.5, and the total is 3.
TEST_F(TweenSequence, JoinInsertAndIntervalsPlaceEntriesInTime) {
    Sequence s = Tweens::Sequence()
                     .Append(Linear(x, 1.f, 1.f))
                     .Join(Linear(y, 1.f, 1.f))
                     .Insert(0.5f, Linear(z, 1.f, 1.f))
                     .AppendInterval(0.5f)
                     .PrependInterval(1.f);
    EXPECT_FLOAT_EQ(s.Duration(), 3.f);
    Run(1.5f);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_FLOAT_EQ(y, 0.5f);
    EXPECT_EQ(z, 0.f);
    Run(1.f);
    EXPECT_EQ(x, 1.f);
    EXPECT_FLOAT_EQ(z, 1.f);
    EXPECT_TRUE(s.IsActive()); // the trailing interval is still to run
    Run(0.5f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequence, CallbacksFireInTimelineOrderEvenWhenOneFrameSkipsThemAll) {
    std::vector<std::string> calls;
    Tween inner = Linear(x, 1.f, 1.f).OnStart([&] { calls.push_back("tween start"); });
    inner.OnComplete([&] { calls.push_back("tween complete"); });
    Tweens::Sequence()
        .InsertCallback(0.f, [&] { calls.push_back("at 0"); })
        .Append(inner)
        .AppendCallback([&] { calls.push_back("at 1"); })
        .InsertCallback(0.5f, [&] { calls.push_back("at 0.5"); })
        .AppendInterval(1.f)
        .OnComplete([&] { calls.push_back("sequence complete"); });
    // A single step of 10 s covers the whole 2 s timeline. The entries must still run by their
    // time, so the callback at 0.5 fires between the tween's start and its end although it was
    // added last.
    tweens.Update(10.f, 10.f);
    EXPECT_EQ(x, 1.f);
    EXPECT_EQ(calls, (std::vector<std::string>{"at 0", "tween start", "at 0.5", "tween complete", "at 1",
                                                "sequence complete"}));
}

// The callback and both zero-length tweens sit at exactly 1 s, so a playhead that lands on that
// moment must run all three. The interval behind them keeps the sequence going to 2 s, which shows
// that the values are set in passing and not by the completion of the sequence.
TEST_F(TweenSequence, ZeroLengthTweensSetTheirValueWhenThePlayheadReachesThem) {
    // A tween of no length is how a timeline sets a value at a moment, also right after a callback.
    int calls = 0;
    Tweens::Sequence()
        .Append(Linear(x, 1.f, 1.f))
        .AppendCallback([&] { ++calls; })
        .Append(Linear(y, 5.f, 0.f))
        .Append(Linear(z, 1.f, 0.f))
        .AppendInterval(1.f);
    Run(0.75f);
    EXPECT_EQ(y, 0.f);
    Run(0.25f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(y, 5.f);
    EXPECT_EQ(z, 1.f);
}

// One pass lasts 2 s. The callback at its very end has to fire on the step that reaches 2 s,
// before the second pass rewinds x and y.
TEST_F(TweenSequence, RestartLoopsRewindTheEntriesAndFireCallbacksEachLoop) {
    int passes = 0;
    Tweens::Sequence()
        .Append(Linear(x, 1.f, 1.f))
        .Append(Linear(y, 1.f, 1.f))
        .AppendCallback([&] { ++passes; })
        .SetLoops(2);
    Run(2.f);
    EXPECT_EQ(passes, 1);
    Run(0.5f);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_EQ(y, 0.f); // rewound to its start, not left at its end
    Run(1.5f);
    EXPECT_EQ(x, 1.f);
    EXPECT_EQ(y, 1.f);
    EXPECT_EQ(passes, 2);
}

// The second pass runs the 2 s timeline backwards: at 3 s the playhead is back at 1 s, where y is
// at its start and x still at its end. At 3.5 s it stands at 0.5 s, halfway through x.
TEST_F(TweenSequence, YoyoPlaysTheTimelineBack) {
    Sequence s = Tweens::Sequence().Append(Linear(x, 1.f, 1.f)).Append(Linear(y, 1.f, 1.f)).SetLoops(2, LoopType::Yoyo);
    Run(3.f);
    EXPECT_EQ(x, 1.f);
    EXPECT_EQ(y, 0.f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(x, 0.5f);
    Run(0.5f);
    EXPECT_EQ(x, 0.f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequence, ALoopingSequenceInsideAYoyoComesBackThroughItsLoops) {
    // Inner: x then y, twice (4 s); outer: the inner there and back (8 s).
    Sequence inner = Tweens::Sequence().Append(Linear(x, 1.f, 1.f)).Append(Linear(y, 1.f, 1.f)).SetLoops(2);
    Sequence outer = Tweens::Sequence().Append(inner).SetLoops(2, LoopType::Yoyo);
    struct Sample {
        float at;
        float x;
        float y;
    };
    // Past 4 s the inner sequence is at 8 minus the time. At 5.5 s that is 2.5 s, half a second
    // into its second loop, the same picture as the first sample; at 6.5 s it is 1.5 s, the first
    // loop with y halfway.
    const Sample samples[] = {{2.5f, 0.5f, 0.f}, {4.f, 1.f, 1.f}, {5.5f, 0.5f, 0.f}, {6.5f, 1.f, 0.5f}, {8.f, 0.f, 0.f}};
    float now = 0.f;
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.at);
        Run(s.at - now, 0.5f);
        now = s.at;
        EXPECT_NEAR(x, s.x, 1e-6f);
        EXPECT_NEAR(y, s.y, 1e-6f);
    }
    EXPECT_FALSE(outer.IsActive());
    EXPECT_FALSE(inner.IsActive());
}

// Once appended, the tween ignores Pause() on its own handle, yet that handle still reports its
// state. Killing the sequence kills the tween too and calls its OnKill once.
TEST_F(TweenSequence, TweensInsideAreDrivenOnlyByTheSequenceAndDieWithIt) {
    int innerKills = 0;
    Tween inner = Linear(x, 1.f, 1.f).OnKill([&] { ++innerKills; });
    Sequence s = Tweens::Sequence().Append(inner);
    inner.Pause(); // its own controls no longer count
    Run(0.5f);
    EXPECT_FLOAT_EQ(x, 0.5f);
    s.Kill();
    EXPECT_FALSE(inner.IsActive());
    EXPECT_EQ(innerKills, 1);
    Run(1.f);
    EXPECT_FLOAT_EQ(x, 0.5f);
}

TEST_F(TweenSequence, RefusesTweensAlreadyTakenOrRunningAndEntriesOnceStarted) {
    Tween taken = Linear(x, 1.f, 1.f);
    Tweens::Sequence().Append(taken);
    Tween running = Linear(y, 1.f, 1.f);
    Run(0.25f);
    // One tween belongs to another sequence and the other has already been updated by the manager,
    // so all three calls are refused. A refused entry takes no time, hence the duration of 0, and
    // the chain goes on.
    Sequence other = Tweens::Sequence().Append(taken).Join(running).Insert(1.f, running);
    EXPECT_EQ(other.Duration(), 0.f);

    Tween late = Linear(z, 1.f, 1.f);
    other.AppendInterval(1.f); // fine: not started yet
    Run(0.25f);
    // The sequence has had an update by now, so its timeline is closed: the tween, the interval
    // and the callback are all ignored and the duration stays at 1.
    other.Append(late).AppendInterval(5.f).AppendCallback([] { FAIL(); });
    EXPECT_FLOAT_EQ(other.Duration(), 1.f);
    Run(0.25f);
    EXPECT_FLOAT_EQ(z, 0.5f); // left out: the manager plays it on its own
    Run(1.f);
    EXPECT_FALSE(other.IsActive());
}

TEST_F(TweenSequence, ACallbackKillingItsSequenceStopsTheTimelineThere) {
    int later = 0;
    int completed = 0;
    int killed = 0;
    // Declared before it is built because the callback captures it by reference; the callback runs
    // during Update, when the handle has been assigned.
    Sequence s;
    s = Tweens::Sequence()
            .Append(Linear(x, 1.f, 1.f))
            .AppendCallback([&] { s.Kill(); })
            .AppendCallback([&] { ++later; })
            .Append(Linear(y, 1.f, 1.f))
            .OnComplete([&] { ++completed; })
            .OnKill([&] { ++killed; });
    // The kill comes at 1 s in the middle of a 10 s step. The next callback is due at that same
    // moment and must not fire, y never starts, and the sequence counts as killed, not as
    // completed.
    tweens.Update(10.f, 10.f);
    EXPECT_EQ(x, 1.f);
    EXPECT_EQ(y, 0.f);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);
}

TEST_F(TweenSequence, KillWithCompleteRunsTheRestOfTheTimeline) {
    int passed = 0;
    Sequence s = Tweens::Sequence()
                     .Append(Linear(x, 1.f, 1.f))
                     .AppendCallback([&] { ++passed; })
                     .Append(Linear(y, 2.f, 1.f));
    Run(0.25f);
    // The rest of the timeline runs inside this call, with no further update: x jumps to its end,
    // the callback fires, and y then runs to its end as well.
    s.Kill(true);
    EXPECT_EQ(x, 1.f);
    EXPECT_EQ(y, 2.f);
    EXPECT_EQ(passed, 1);
}

TEST_F(TweenSequence, ASequenceTiedToAFreedTargetIsDroppedSilently) {
    auto owner = std::make_unique<Object>();
    int callbacks = 0;
    Sequence s = Tweens::Sequence(owner.get())
                     .Append(Linear(x, 1.f, 1.f))
                     .AppendCallback([&] { ++callbacks; })
                     .OnKill([&] { ++callbacks; });
    Run(0.5f);
    // Only the sequence is tied to the owner, since Linear passes no target for its tween. The
    // freed owner still stops x at 0.5, and unlike a call to Kill() this does not fire OnKill.
    owner.reset();
    Run(1.f);
    EXPECT_FALSE(s.IsActive());
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_EQ(callbacks, 0);
}

} // namespace
