// Timing of single tweens: delay, loops, time scale, completion and the play controls.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/MathUtil.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace Engine;

namespace {

// One float to animate.
class TweenTiming : public TweenTesting::TweenFixture {
protected:
    // Tests that play several tweens in turn set this back by hand, because a new tween starts
    // from whatever it finds here.
    float value = 0.f;

    using TweenFixture::Linear;
    // This overload would hide the fixture's three-argument Linear without the using-declaration
    // above. The value is not read here but when the tween starts.
    Tween Linear(float end, float duration) { return Linear(value, end, duration); }
};

// The start value is read when the delay ends, at 0.5 s. From 2 to 10 the halfway value is 6; a
// start of 0 read at creation would give 5. The step that ends the delay exactly fires OnStart but
// leaves the value alone.
TEST_F(TweenTiming, DelayedTweenStartsAfterItsDelayFromTheValueThenAndLandsExactly) {
    int started = 0;
    int completed = 0;
    Tween t = Linear(10.f, 1.f).SetDelay(0.5f).OnStart([&] { ++started; }).OnComplete([&] { ++completed; });
    Run(0.25f);
    EXPECT_EQ(started, 0);
    EXPECT_EQ(value, 0.f);
    value = 2.f; // moved by someone else while the tween waits: it must start from here
    Run(0.25f);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(value, 2.f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(value, 6.f);
    Run(0.25f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(completed, 0);
    Run(0.25f); // 1.5 s: delay + duration
    EXPECT_EQ(value, 10.f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTiming, LoopsRestartGoBackAndForthOrClimb) {
    struct LoopCase {
        LoopType type;
        int loops;
        float at;
        float expected;
        bool active;
    };
    // A finished Restart stays at its end instead of jumping back to 0. Yoyo ends at the start
    // after an even number of loops and at the end after an odd one. A count of -1 never finishes:
    // at 101.25 s Yoyo is a quarter into a backward loop, which gives 0.75. Quarter steps add up
    // exactly in binary floats, so even 405 of them do not drift.
    const LoopCase cases[] = {
        {LoopType::Restart, 3, 1.25f, 0.25f, true},   {LoopType::Restart, 3, 2.75f, 0.75f, true},
        {LoopType::Restart, 3, 3.f, 1.f, false},      {LoopType::Yoyo, 2, 1.25f, 0.75f, true},
        {LoopType::Yoyo, 2, 2.f, 0.f, false},         {LoopType::Yoyo, 3, 3.f, 1.f, false},
        {LoopType::Incremental, 3, 1.5f, 1.5f, true}, {LoopType::Incremental, 3, 3.f, 3.f, false},
        {LoopType::Restart, -1, 100.25f, 0.25f, true}, {LoopType::Yoyo, -1, 101.25f, 0.75f, true},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "loops " << c.loops << " type " << static_cast<int>(c.type) << " at "
                                          << c.at);
        // Cases with active set leave their tween running, and it would go on writing to the same
        // float during the next case.
        tweens.KillAll();
        value = 0.f;
        int completed = 0;
        Tween t = Linear(1.f, 1.f).SetLoops(c.loops, c.type).OnComplete([&] { ++completed; });
        Run(c.at);
        EXPECT_FLOAT_EQ(value, c.expected);
        EXPECT_EQ(t.IsActive(), c.active);
        EXPECT_EQ(completed, c.active ? 0 : 1);
    }
}

TEST_F(TweenTiming, AnOvershootingFrameCarriesIntoTheNextLoop) {
    Linear(1.f, 1.f).SetLoops(2);
    tweens.Update(0.75f, 0.75f);
    // The two steps add up to 1.25 s. Dropping the excess at the loop's end would leave the value
    // at 0 here.
    tweens.Update(0.5f, 0.5f); // 0.25 s past the end of the first loop
    EXPECT_FLOAT_EQ(value, 0.25f);

    // The part of a frame left after the delay counts too.
    tweens.KillAll();
    value = 0.f;
    Linear(1.f, 1.f).SetDelay(0.5f);
    tweens.Update(0.75f, 0.75f);
    EXPECT_FLOAT_EQ(value, 0.25f);

    // A frame far past the end lands exactly on the end, once.
    int completed = 0;
    tweens.KillAll();
    // The value is not reset this time: the tween starts from 0.25, and both loops end at 3
    // whatever the start was.
    Tween t = Linear(3.f, 1.f).SetLoops(2).OnComplete([&] { ++completed; });
    tweens.Update(10.f, 10.f);
    EXPECT_EQ(value, 3.f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());
}

// Update takes the scaled step first and the real one second. Run passes the same number for both
// and cannot tell them apart, so this test calls Update itself.
TEST_F(TweenTiming, TimeScaleZeroFreezesScaledTweensButNotRealTimeOnes) {
    float fade = 1.f;
    Linear(1.f, 1.f);
    Tweens::To<float>(nullptr, [&] { return fade; }, [&](float v) { fade = v; }, 0.f, 1.f)
        .SetEase(Ease::Linear)
        .SetIgnoreTimeScale();
    tweens.Update(0.f, 0.5f); // paused game: no scaled time, half a second of real time
    EXPECT_EQ(value, 0.f);
    EXPECT_FLOAT_EQ(fade, 0.5f);
}

TEST_F(TweenTiming, KillWithCompleteJumpsToTheEndAndCompletesOnce) {
    int completed = 0;
    int killed = 0;
    Tween t = Linear(10.f, 1.f).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    Run(0.25f);
    t.Kill(true);
    EXPECT_EQ(value, 10.f);
    // The tween ended with the first kill, so this call, Complete() and the later updates must
    // change nothing; both counters stay at 1.
    t.Kill(true);
    t.Complete();
    Run(1.f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(killed, 1);

    // A plain kill leaves the value where it is and never completes.
    value = 0.f;
    completed = killed = 0;
    Tween u = Linear(10.f, 1.f).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    Run(0.5f);
    u.Kill();
    Run(1.f);
    EXPECT_FLOAT_EQ(value, 5.f);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);
}

// Half a second into a delay of 2 s the start value has not been read yet. Completing has to read
// the 4 and call OnStart before it applies the end, or the relative change of 1 would have nothing
// to build on.
TEST_F(TweenTiming, CompletingDuringTheDelayStartsTheTweenFirst) {
    value = 4.f;
    std::vector<std::string> calls;
    Tween t = Linear(1.f, 1.f).SetDelay(2.f).SetRelative().OnStart([&] { calls.push_back("start"); });
    t.OnComplete([&] { calls.push_back("complete"); });
    Run(0.5f);
    t.Complete();
    EXPECT_EQ(value, 5.f); // relative: the start value was read, then the change added
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "complete"}));
}

// An endless tween has no last loop to jump to. At 2.25 s it is in its third loop, whose end is 3.
// Incremental loops make this visible, since with Restart every loop would end at 1.
TEST_F(TweenTiming, CompletingAForeverTweenEndsTheLoopInPlay) {
    Tween t = Linear(1.f, 1.f).SetLoops(-1, LoopType::Incremental);
    Run(2.25f);
    t.Complete();
    EXPECT_FLOAT_EQ(value, 3.f);
    EXPECT_FALSE(t.IsActive());
}

// With no duration the endless loop count does not matter: one update, even of zero seconds, sets
// the end value and completes the tween once.
TEST_F(TweenTiming, ZeroDurationCompletesOnItsFirstUpdate) {
    int completed = 0;
    Tween t = Linear(7.f, 0.f).SetLoops(-1).OnComplete([&] { ++completed; });
    EXPECT_EQ(value, 0.f); // nothing happens before the tween phase
    tweens.Update(0.f, 0.f);
    EXPECT_EQ(value, 7.f);
    EXPECT_EQ(completed, 1);
}

// The half second spent paused is not counted, so Elapsed() reads 0.5 after 0.25 s on either side
// of it. After the restart, 0.75 s gives 0.75; a start read again at 0.5 would give 0.875.
TEST_F(TweenTiming, PauseHoldsPlayResumesRestartRewinds) {
    Tween t = Linear(1.f, 1.f);
    Run(0.25f);
    t.Pause();
    Run(0.5f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    Run(0.25f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);

    t.Restart(); // back to the start value at once, without reading it again
    EXPECT_EQ(value, 0.f);
    EXPECT_EQ(t.Elapsed(), 0.f);
    Run(0.75f);
    EXPECT_FLOAT_EQ(value, 0.75f);
    Run(0.25f);
    EXPECT_EQ(value, 1.f);
}

// An empty handle accepts setters and controls without effect and reports a duration of 0. An
// ended one keeps its last times, and neither Restart() nor Play() revives it.
TEST_F(TweenTiming, EndedAndEmptyHandlesStayReadableAndIgnoreControls) {
    Tween none;
    none.SetEase(Ease::InQuad).SetLoops(2).OnComplete([] { FAIL(); });
    none.Kill(true);
    none.Restart();
    EXPECT_FALSE(none.IsActive());
    EXPECT_FALSE(none.IsPlaying());
    EXPECT_EQ(none.Duration(), 0.f);

    Tween t = Linear(1.f, 2.f);
    Run(2.f);
    ASSERT_FALSE(t.IsActive());
    t.Restart();
    t.Play();
    Run(0.5f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(value, 1.f);
    EXPECT_FLOAT_EQ(t.Elapsed(), 2.f);
    EXPECT_FLOAT_EQ(t.Duration(), 2.f);
}

// Linear sets an ease, so this tween is made directly. Halfway, OutQuad gives 1 - (1 - 0.5)² =
// 0.75, hence 7.5 where a linear tween would be at 5.
TEST_F(TweenTiming, UnsetEaseIsOutQuad) {
    Tweens::To<float>(nullptr, [this] { return value; }, [this](float v) { value = v; }, 10.f, 1.f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(value, 7.5f);
}

TEST_F(TweenTiming, EveryValueKindBlendsAndLandsExactly) {
    glm::vec2 v2{0.f};
    glm::vec3 v3{1.f, 2.f, 3.f};
    glm::vec4 colour{1.f, 0.5f, 0.25f, 1.f};
    glm::vec4 faded{0.2f, 0.4f, 0.6f, 1.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    const glm::quat yaw90 = EulerToQuat({0.f, 90.f, 0.f});
    Tweens::To<glm::vec2>(nullptr, [&] { return v2; }, [&](glm::vec2 v) { v2 = v; }, {2.f, -4.f}, 1.f)
        .SetEase(Ease::Linear);
    Tweens::To<glm::vec3>(nullptr, [&] { return v3; }, [&](glm::vec3 v) { v3 = v; }, {3.f, 2.f, 1.f}, 1.f)
        .SetEase(Ease::Linear);
    Tweens::Color(nullptr, [&] { return colour; }, [&](glm::vec4 c) { colour = c; }, {0.f, 0.f, 0.f, 0.f}, 1.f)
        .SetEase(Ease::Linear);
    Tweens::Alpha(nullptr, [&] { return faded; }, [&](glm::vec4 c) { faded = c; }, 0.f, 1.f).SetEase(Ease::Linear);
    Tweens::To<glm::quat>(nullptr, [&] { return rotation; }, [&](glm::quat q) { rotation = q; }, yaw90, 1.f)
        .SetEase(Ease::Linear);

    Run(0.5f);
    EXPECT_FLOAT_EQ(v2.x, 1.f);
    EXPECT_FLOAT_EQ(v2.y, -2.f);
    EXPECT_FLOAT_EQ(v3.x, 2.f);
    EXPECT_FLOAT_EQ(v3.z, 2.f);
    EXPECT_FLOAT_EQ(colour.g, 0.25f);
    EXPECT_FLOAT_EQ(colour.a, 0.5f);
    EXPECT_EQ(faded, glm::vec4(0.2f, 0.4f, 0.6f, 0.5f)); // alpha only: rgb untouched
    EXPECT_NEAR(QuatToEuler(rotation).y, 45.f, 1e-3f);   // slerp: half the angle, not half the components

    // The end values are compared exactly, so the last update must store the given end and not a
    // blend close to it. This matters for the quaternion: its negation is the same rotation but
    // would not compare equal.
    Run(0.5f);
    EXPECT_EQ(v2, glm::vec2(2.f, -4.f));
    EXPECT_EQ(v3, glm::vec3(3.f, 2.f, 1.f));
    EXPECT_EQ(colour, glm::vec4(0.f));
    EXPECT_EQ(faded.a, 0.f);
    EXPECT_EQ(rotation, yaw90);
}

// The angles are 340 degrees apart as numbers but only 20 on the circle. Blending the numbers
// would pass through 0 at the midpoint.
TEST_F(TweenTiming, RotationTakesTheShorterArc) {
    glm::quat rotation = EulerToQuat({0.f, 170.f, 0.f});
    Tweens::To<glm::quat>(nullptr, [&] { return rotation; }, [&](glm::quat q) { rotation = q; },
                          EulerToQuat({0.f, -170.f, 0.f}), 1.f)
        .SetEase(Ease::Linear);
    Run(0.5f);
    EXPECT_NEAR(QuatToEuler(rotation).y, 180.f, 1e-3f); // through 180, not back through 0
}

// SetRelative makes the 30 degrees a change and not a target, so the first loop goes from 10 to
// 40. Each further loop adds its 30 on top: 70, then 100.
TEST_F(TweenTiming, RelativeAndIncrementalRotationsKeepTurning) {
    glm::quat rotation = EulerToQuat({0.f, 10.f, 0.f});
    Tween t = Tweens::To<glm::quat>(nullptr, [&] { return rotation; }, [&](glm::quat q) { rotation = q; },
                                    EulerToQuat({0.f, 30.f, 0.f}), 1.f)
                  .SetRelative()
                  .SetLoops(3, LoopType::Incremental)
                  .SetEase(Ease::Linear);
    Run(1.f);
    EXPECT_NEAR(QuatToEuler(rotation).y, 40.f, 1e-3f);
    Run(2.f);
    EXPECT_NEAR(QuatToEuler(rotation).y, 100.f, 1e-3f);
    EXPECT_FALSE(t.IsActive());
}

} // namespace
