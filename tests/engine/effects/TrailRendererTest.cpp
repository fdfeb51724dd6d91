// TrailRenderer: the ring buffer of recent positions, expiry, the emitting switch and re-activation.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/effects/TrailRenderer.h"
#include "tests/support/GameTest.h"

using Engine::TrailRenderer;

namespace {

// Feeds positions and times to a TrailRenderer, mostly by calling Sample directly so that no frame
// clock is involved, and checks which points remain. A sample can add a point and also drops those
// older than the trail's time, so a trail shrinks only while it keeps being sampled. One test lets
// the driver take the samples from the object's transform.
class TrailRendererTest : public TestSupport::GameTest {
protected:
    TrailRenderer* trail = Engine::GameObject::Create("kart")->AddComponent<TrailRenderer>();
};

TEST_F(TrailRendererTest, RecordsMovementOnlyAndKeepsTheNewestInTheRing) {
    trail->maxPoints = 4;
    trail->time = 100.f;
    trail->minVertexDistance = 0.5f;
    trail->Sample({0, 0, 0}, 0.0);
    trail->Sample({0.1f, 0, 0}, 0.1); // moved too little
    EXPECT_EQ(trail->PointCount(), 1u);
    // With the point at 0 this makes ten points for four places, so 6, 7, 8 and 9 remain, index 0
    // being the oldest.
    for (int i = 1; i <= 9; ++i) trail->Sample({static_cast<float>(i), 0, 0}, i);
    ASSERT_EQ(trail->PointCount(), 4u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(trail->GetPoint(i).position.x, 6.f + static_cast<float>(i));
}

TEST_F(TrailRendererTest, PointsExpireAndAStoppedTrailShrinksAway) {
    trail->time = 0.5f;
    trail->minVertexDistance = 0.f;
    trail->Sample({0, 0, 0}, 0.0);
    trail->Sample({1, 0, 0}, 0.3);
    trail->emitting = false;
    // The second point is only 0.3 s old, within the 0.5 s limit, and moves to index 0.
    trail->Sample({2, 0, 0}, 0.6); // no new point; the first is now 0.6 s old
    ASSERT_EQ(trail->PointCount(), 1u);
    EXPECT_FLOAT_EQ(trail->GetPoint(0).position.x, 1.f);
    trail->Sample({3, 0, 0}, 0.9);
    EXPECT_EQ(trail->PointCount(), 0u);
}

TEST_F(TrailRendererTest, FollowsItsObjectEachFrameAndStartsEmptyWhenReactivated) {
    trail->time = 10.f;
    trail->minVertexDistance = 0.1f;
    for (int i = 0; i < 5; ++i) {
        trail->transform().SetPosition({static_cast<float>(i), 0, 0});
        driver.Step();
    }
    EXPECT_EQ(trail->PointCount(), 5u);
    trail->gameObject()->SetActive(false);
    trail->transform().SetPosition({50, 0, 0}); // placed elsewhere while switched off
    trail->gameObject()->SetActive(true);
    driver.Step();
    // Keeping the old points would give six, with a streak from x = 4 to x = 50.
    ASSERT_EQ(trail->PointCount(), 1u);
    EXPECT_FLOAT_EQ(trail->GetPoint(0).position.x, 50.f);
}

TEST_F(TrailRendererTest, WidthAndColourRunFromNewestToOldest) {
    trail->time = 2.f;
    trail->width = 1.f;
    trail->endWidth = 0.f;
    EXPECT_FLOAT_EQ(trail->WidthAt(0.f), 1.f);
    // Ages are in seconds: 1 s of 2 s is halfway from 1 to 0. Ages past the trail's time stay at
    // the end width.
    EXPECT_FLOAT_EQ(trail->WidthAt(1.f), 0.5f);
    EXPECT_FLOAT_EQ(trail->WidthAt(5.f), 0.f);
    EXPECT_FLOAT_EQ(trail->ColorAt(0.f).a, 1.f);
    EXPECT_FLOAT_EQ(trail->ColorAt(2.f).a, 0.f);
}

} // namespace
