/*
 * Checks how the pool moves objects between its idle queue and its used list, and when it creates
 * or destroys them. The pooled class reports its life to a registry: Generate and DestroyObject
 * raise counters, while constructor and destructor keep the set of living objects. Tests compare
 * those records with the pool's own counts, so a lost or extra object shows up. The death tests at
 * the end cover templates whose Generate gives the pool nothing usable.
 */
#include "utils/Pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

using TorvoPool::IPooleableObject;
using TorvoPool::Pool;

namespace {

// A pooled object that reports its creation and destruction to a registry,
// so tests see what the pool made and destroyed and nothing leaks.
struct Registry {
    std::set<IPooleableObject*> alive;
    int generated = 0;
    int destroyed = 0;
};

class Shot : public IPooleableObject {
public:
    explicit Shot(Registry& registry) : _registry(registry) { _registry.alive.insert(this); }
    ~Shot() override { _registry.alive.erase(this); }

    IPooleableObject* Generate() override {
        ++_registry.generated;
        return new Shot(_registry);
    }
    // Only destruction through this call is counted; the plain deletes in TearDown leave
    // `destroyed` alone.
    void DestroyObject() override {
        ++_registry.destroyed;
        delete this;
    }

private:
    Registry& _registry;
};

class PoolTest : public ::testing::Test {
protected:
    // The loop runs over a copy because each delete erases the object from `alive`, which would
    // invalidate an iterator into the set. `base` is skipped since it is a member and not on the
    // heap.
    void TearDown() override {
        // The pool does not own its objects; whatever it still holds goes here.
        for (IPooleableObject* object : std::vector<IPooleableObject*>(registry.alive.begin(), registry.alive.end()))
            if (object != &base) delete object;
    }

    // The order of these members matters: `base` enters itself in the registry when built and
    // removes itself when destroyed, so the registry must be built before it and outlive it.
    Registry registry;
    Shot base{registry};
    Pool<Shot> pool{&base};
};

TEST_F(PoolTest, TakeBeyondTheIdleStockCreatesAnObjectStraightIntoUse) {
    pool.SetSize(3);
    EXPECT_EQ(pool.AvailableObjects(), 3);
    EXPECT_EQ(pool.UsedObjects(), 0);

    // Elements of a braced list are evaluated from left to right, so `taken` has the order of the
    // takes and can be compared with the used list below.
    std::vector<Shot*> taken{pool.Take(), pool.Take(), pool.Take()};
    EXPECT_EQ(pool.AvailableObjects(), 0);
    EXPECT_EQ(registry.generated, 3);

    Shot* fourth = pool.Take();
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(registry.generated, 4);
    EXPECT_EQ(pool.AvailableObjects(), 0);
    EXPECT_EQ(pool.UsedObjects(), 4);
    taken.push_back(fourth);
    EXPECT_EQ(pool.GetUsedObjects(), taken) << "used list keeps the order of the takes";
    EXPECT_EQ(std::count(taken.begin(), taken.end(), &base), 0) << "the template is never handed out";
}

TEST_F(PoolTest, TakeWithoutCreatingOnAnEmptyQueueReturnsNothingAndChangesNothing) {
    Shot* used = pool.Take();
    EXPECT_EQ(pool.Take(false), nullptr);
    EXPECT_EQ(pool.GetUsedObjects(), std::vector<Shot*>{used});
    EXPECT_EQ(registry.generated, 1);
}

TEST_F(PoolTest, ReleaseAcceptsOnlyObjectsInUse) {
    Shot* shot = pool.Take();
    EXPECT_TRUE(pool.Release(shot));
    EXPECT_FALSE(pool.Release(shot)) << "a second release of the same object";
    EXPECT_EQ(pool.AvailableObjects(), 1);
    EXPECT_EQ(pool.UsedObjects(), 0);

    // Lives on the stack and leaves the registry at the end of the test body, before TearDown
    // deletes what is still listed.
    Shot stranger{registry};
    EXPECT_FALSE(pool.Release(&stranger));
    EXPECT_FALSE(pool.Release(nullptr));
    EXPECT_EQ(pool.AvailableObjects(), 1);
}

TEST_F(PoolTest, IdleObjectsAreHandedOutInTheOrderTheyWereReleased) {
    pool.SetSize(3);
    Shot* a = pool.Take();
    Shot* b = pool.Take();
    Shot* c = pool.Take();
    pool.Release(b);
    pool.Release(c);
    pool.Release(a);
    // The idle queue is now b, c, a. After two takes only a is left, and b, released again, lines
    // up behind it.
    EXPECT_EQ(pool.Take(), b);
    EXPECT_EQ(pool.Take(), c);
    pool.Release(b);
    EXPECT_EQ(pool.Take(), a);
    EXPECT_EQ(pool.Take(), b);
    EXPECT_EQ(registry.generated, 3);
}

TEST_F(PoolTest, ShrinkingDestroysIdleObjectsOnlyAndNeverThoseInUse) {
    pool.SetSize(4);
    Shot* first = pool.Take();
    Shot* second = pool.Take();

    // Two objects are in use and two idle. A size of 1 would mean removing three, but only the
    // idle pair can go, so the pool stays above the size asked for.
    pool.SetSize(1);
    EXPECT_EQ(registry.destroyed, 2);
    EXPECT_EQ(pool.AvailableObjects(), 0);
    EXPECT_EQ(pool.UsedObjects(), 2);
    EXPECT_TRUE(registry.alive.contains(first));
    EXPECT_TRUE(registry.alive.contains(second));

    // Growing again counts the used objects towards the size.
    pool.SetSize(5);
    EXPECT_EQ(pool.AvailableObjects(), 3);
    EXPECT_EQ(pool.UsedObjects(), 2);

    // Shrinking to a size between used and total destroys the oldest idle ones.
    pool.SetSize(3);
    EXPECT_EQ(pool.AvailableObjects(), 1);
    EXPECT_EQ(registry.destroyed, 4);
}

TEST_F(PoolTest, TheQueueKeepsItsOrderAcrossGrowthOfItsStorage) {
    // Interleaved takes and releases wrap the ring before it has to grow.
    std::vector<Shot*> used;
    for (int i = 0; i < 3; ++i) used.push_back(pool.Take());
    pool.Release(used[0]);
    pool.Release(used[1]);
    EXPECT_EQ(pool.Take(), used[0]);
    for (int i = 0; i < 6; ++i) used.push_back(pool.Take());
    // By now the pool has eight objects in use: the first three and five made by the last loop,
    // whose first take got the idle one. The reversed copy is made up front because every release
    // changes the used list.
    std::vector<Shot*> releaseOrder(pool.GetUsedObjects().rbegin(), pool.GetUsedObjects().rend());
    for (Shot* shot : releaseOrder) EXPECT_TRUE(pool.Release(shot));
    for (Shot* expected : releaseOrder) EXPECT_EQ(pool.Take(), expected);
}

// A template whose Generate makes something else: the pool cannot go on.
class WrongTemplate : public IPooleableObject {
public:
    IPooleableObject* Generate() override {
        static WrongTemplate other;
        return &other;
    }
    void DestroyObject() override {}
};

class OtherShot : public IPooleableObject {
public:
    IPooleableObject* Generate() override { return nullptr; }
    void DestroyObject() override {}
};

TEST(PoolDeathTest, GenerateOfTheWrongTypeStopsTheProgram) {
    // This style runs the test afresh in a child process instead of continuing in a forked copy,
    // which matters if other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    OtherShot base;
    Pool<OtherShot> nothing(&base);
    EXPECT_DEATH(nothing.Take(), "Generate returned nothing");

    // Pool<Shot> with a template of another class: not a Shot.
    struct Faker : Shot {
        using Shot::Shot;
        // Faker is a Shot, so the pool accepts it as template; only the object it generates has a
        // foreign type. That object is static, so the pointer stays valid after the call.
        IPooleableObject* Generate() override {
            static WrongTemplate stranger;
            return &stranger;
        }
    };
    Registry registry;
    Faker faker{registry};
    Pool<Shot> wrong(&faker);
    EXPECT_DEATH(wrong.SetSize(1), "another type");
}

} // namespace
