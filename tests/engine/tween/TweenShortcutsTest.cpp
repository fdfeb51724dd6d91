// The transform shortcuts, played through a real world: end values, punches and shakes,
// time scale, and tweens of objects that get destroyed.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/MathUtil.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

using namespace Engine;

namespace {

// GameObject::Create is given no world, so the world member has to be built first. The transform
// belongs to the object, so t dangles once the object is freed.
class TweenShortcuts : public ::testing::Test {
protected:
    World world;
    GameObject* go = GameObject::Create("mover");
    Transform* t = &go->transform();

    // Four frames of the default step make one second.
    void Frames(int count, float dt = 0.25f) {
        for (int i = 0; i < count; ++i) world.Frame(dt);
    }
};

TEST_F(TweenShortcuts, PlayInTheWorldsTweenPhaseAndLandOnTheirEndValues) {
    EXPECT_EQ(&TweenManager::Current(), &world.Tweens());
    GameObject* parent = GameObject::Create("parent");
    // The offset makes local and world positions differ, so a shortcut that wrote the wrong one
    // would show: local x 1 is world x 11.
    parent->transform().SetPosition({10.f, 0.f, 0.f});
    t->SetParent(&parent->transform(), false);
    const glm::quat yaw = EulerToQuat({0.f, 90.f, 0.f});

    Tweens::LocalMove(t, {1.f, 2.f, 3.f}, 1.f);
    Tweens::Rotate(t, glm::vec3(0.f, 90.f, 0.f), 1.f);
    Tweens::Scale(t, 2.f, 1.f);
    Frames(2);
    // These tweens keep the default ease, so half way through only progress is checked and not an
    // exact value.
    EXPECT_GT(t->LocalPosition().x, 0.f);
    Frames(2);
    EXPECT_EQ(t->LocalPosition(), glm::vec3(1.f, 2.f, 3.f));
    EXPECT_EQ(t->Position(), glm::vec3(11.f, 2.f, 3.f));
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
    EXPECT_NEAR(glm::abs(glm::dot(t->Rotation(), yaw)), 1.f, 1e-6f);
    EXPECT_EQ(t->LocalScale(), glm::vec3(2.f));

    // The target is a world position, so under this parent the local x has to end near -10.
    Tweens::Move(t, {0.f, 0.f, 0.f}, 0.5f);
    Tweens::LocalRotate(t, glm::quat(1.f, 0.f, 0.f, 0.f), 0.5f);
    Frames(2);
    EXPECT_NEAR(glm::length(t->Position()), 0.f, 1e-5f);
    EXPECT_NEAR(glm::abs(t->LocalRotation().w), 1.f, 1e-6f);
}

TEST_F(TweenShortcuts, SingleAxisMovesLeaveTheOtherAxesToOtherTweens) {
    // All three tweens write the same position. Each must keep the other two axes as it finds
    // them, or the last one to run would undo the others.
    Tweens::MoveX(t, 4.f, 1.f).SetEase(Ease::Linear);
    Tweens::MoveY(t, -2.f, 0.5f).SetEase(Ease::Linear);
    Tweens::LocalMoveZ(t, 8.f, 1.f).SetEase(Ease::Linear);
    Frames(2);
    EXPECT_FLOAT_EQ(t->Position().x, 2.f);
    // Its half second is over, so y is at its end while x and z are half way.
    EXPECT_EQ(t->Position().y, -2.f);
    EXPECT_FLOAT_EQ(t->Position().z, 4.f);
    Frames(2);
    EXPECT_EQ(t->Position(), glm::vec3(4.f, -2.f, 8.f));
}

TEST_F(TweenShortcuts, PunchesAndShakesComeBackExactlyToWhereTheyBegan) {
    // None of these start values is a default, so a punch or shake that ended at zero or at scale
    // one would be caught.
    t->SetLocalPosition({1.f, 2.f, 3.f});
    t->SetLocalEulerAngles({0.f, 30.f, 0.f});
    t->SetLocalScale(glm::vec3(1.5f));
    // Read back from the transform, because the exact comparisons below need the values as it
    // stores them.
    const glm::vec3 position = t->LocalPosition();
    const glm::quat rotation = t->LocalRotation();
    const glm::vec3 scale = t->LocalScale();

    Tweens::PunchPosition(t, {0.f, 1.f, 0.f}, 1.f);
    Tweens::ShakeRotation(t, 1.f, 20.f);
    Tweens::PunchScale(t, glm::vec3(0.3f), 1.f, 4, 0.5f);
    float maxLift = 0.f;
    float maxTurn = 0.f;
    // Small frames are needed to catch the peak of the punch, which quarter-second frames could
    // step over.
    for (int i = 0; i < 100; ++i) {
        world.Frame(0.01f);
        maxLift = std::max(maxLift, t->LocalPosition().y - position.y);
        // Undoing the start rotation leaves just the turn away from it, whose angle is then
        // converted from radians to degrees.
        maxTurn = std::max(maxTurn, glm::degrees(glm::angle(glm::inverse(rotation) * t->LocalRotation())));
    }
    EXPECT_NEAR(maxLift, 1.f, 0.05f); // the punch reaches its full size
    EXPECT_GT(maxTurn, 5.f);
    EXPECT_EQ(t->LocalPosition(), position);
    // The tween hands back the very start rotation; the transform renormalises it, which may move the last bit.
    EXPECT_NEAR(glm::dot(t->LocalRotation(), rotation), 1.f, 1e-6f);
    EXPECT_EQ(t->LocalScale(), scale);

    Tweens::ShakePosition(t, 0.5f, glm::vec3(1.f, 0.f, 1.f));
    Tweens::ShakeScale(t, 0.5f, 0.2f);
    Frames(2);
    EXPECT_EQ(t->LocalPosition(), position);
    EXPECT_EQ(t->LocalScale(), scale);
}

TEST_F(TweenShortcuts, ASeededShakeMovesTheSameWayEveryRun) {
    auto run = [&] {
        // Both the seed and the position are set again for each run, since the shake draws from
        // the global generator and moves around the position where it starts.
        Random::SeedGlobal(99);
        t->SetLocalPosition(glm::vec3(0.f));
        Tweens::ShakePosition(t, 1.f, 1.f);
        std::vector<glm::vec3> path;
        for (int i = 0; i < 10; ++i) {
            world.Frame(0.1f);
            path.push_back(t->LocalPosition());
        }
        return path;
    };
    const auto first = run();
    const auto second = run();
    // The generator is shared by the whole process, so the default seed is put back for the tests
    // that follow.
    Random::SeedGlobal(Random::kDefaultSeed);
    EXPECT_EQ(first, second);
}

TEST_F(TweenShortcuts, RealTimeTweensKeepPlayingWhileTheGameIsPaused) {
    Tween scaled = Tweens::MoveX(t, 1.f, 1.f);
    Tween fade = Tweens::Scale(t, 0.f, 1.f).SetIgnoreTimeScale();
    // From here each frame brings no scaled time but a quarter second of real time, so after four
    // frames only the tween that ignores the scale has finished.
    world.GetClock().SetTimeScale(0.f);
    Frames(4);
    EXPECT_EQ(t->Position().x, 0.f);
    EXPECT_EQ(t->LocalScale(), glm::vec3(0.f));
    EXPECT_TRUE(scaled.IsActive());
    EXPECT_FALSE(fade.IsActive());
}

TEST_F(TweenShortcuts, KillByGameObjectStopsItsTransformTweens) {
    Tween move = Tweens::Move(t, glm::vec3(5.f), 1.f);
    Tween scale = Tweens::Scale(t, 3.f, 1.f);
    Frames(1);
    // The tweens were made from the transform but are killed through its game object. The flag
    // makes both jump to their ends.
    world.Tweens().Kill(go, true);
    EXPECT_EQ(t->Position(), glm::vec3(5.f));
    EXPECT_EQ(t->LocalScale(), glm::vec3(3.f));
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(world.Tweens().ActiveCount(), 0u);
}

TEST_F(TweenShortcuts, DestroyingTheObjectKillsItsTweensWithoutTouchingIt) {
    int callbacks = 0;
    Tween move = Tweens::Move(t, glm::vec3(5.f), 1.f).OnKill([&] { ++callbacks; }).OnComplete([&] { ++callbacks; });
    // Two one-second entries give two seconds. The sequence has no target of its own, so the freed
    // object does not end it.
    Sequence s = Tweens::Sequence().Append(Tweens::Scale(t, 2.f, 1.f)).Append(Tweens::PunchPosition(t, glm::vec3(1.f), 1.f));
    Frames(1);
    GameObject::Destroy(go); // freed at the end of this frame; the tweens still play this one
    // The tweens have now played 0.5 s, and the object is freed as this frame ends. The next four
    // frames reach 1.5 s, with the sequence still running, and the last four pass its end at 2 s.
    Frames(1);
    EXPECT_TRUE(move.IsActive());
    Frames(4); // AddressSanitizer fails the run if a setter touches the freed transform
    EXPECT_FALSE(move.IsActive());
    EXPECT_TRUE(s.IsActive()); // tied to nothing itself, its tweens of the freed object just stop
    EXPECT_EQ(callbacks, 0);
    Frames(4);
    EXPECT_FALSE(s.IsActive());
}

// The handles and the counter are declared outside the world's scope because they are checked
// after it is destroyed.
TEST(TweenWorld, ShuttingTheWorldDownEndsItsTweens) {
    int untiedKills = 0;
    Tween untied;
    Tween tied;
    {
        World world;
        float v = 0.f;
        untied = Tweens::To<float>(nullptr, [&] { return v; }, [&](float x) { v = x; }, 1.f, 1.f).OnKill([&] {
            ++untiedKills;
        });
        GameObject* go = GameObject::Create("x");
        tied = Tweens::Move(&go->transform(), glm::vec3(1.f), 1.f);
        world.Frame(0.25f);
    }
    // Shutting the world down kills the untied tween with its callback, whereas destroying a bare
    // manager ends tweens silently.
    EXPECT_EQ(untiedKills, 1);
    EXPECT_FALSE(untied.IsActive());
    EXPECT_FALSE(tied.IsActive());
    tied.Kill(true); // the transform is gone: still safe
}

} // namespace
