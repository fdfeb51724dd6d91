/*
 * Pins down how a list of event handlers behaves when raised, changed and raised again from inside
 * its own handlers. Small listener types append their names to a shared log, so the contents of
 * the log show both who ran and in which order. A handler is identified by its target together
 * with its operation; duplicates are kept, and removal takes the last match. A raise works on the
 * list as it stood when the raise began, so changes made by a handler show only in later raises.
 */
#include "core/ActionEventList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Scrumble::Game::ActionEventList;

namespace {

// A free function has no target object to carry a log, so it finds the current one here. The
// fixture sets it before each test and clears it afterwards, which makes FreeHandler usable only
// in between.
std::vector<std::string>* gCalls = nullptr;

// Holds the log by reference, so several listeners write into one sequence and their relative
// order can be checked.
struct Listener {
    std::string name;
    std::vector<std::string>& calls;
    void DoUpdate() { calls.push_back(name); }
    void Other() { calls.push_back(name + ".Other"); }
    void Peek() const { calls.push_back(name + ".Peek"); }
};

// The log pointer starts out null and has to be set before an event carrying this kart is raised.
struct Kart {
    virtual ~Kart() = default;
    std::vector<std::string>* calls = nullptr;
    virtual void DoUpdate() { calls->push_back("Kart"); }
};

struct PlayerKart : Kart {
    void DoUpdate() override { calls->push_back("PlayerKart"); }
};

void FreeHandler() { gCalls->push_back("free"); }

class ActionEventListTest : public ::testing::Test {
protected:
    void SetUp() override { gCalls = &calls; }
    void TearDown() override { gCalls = nullptr; }

    std::vector<std::string> calls;
    ActionEventList<> event;
    Listener a{"a", calls};
    Listener b{"b", calls};
};

TEST_F(ActionEventListTest, RaiseWithoutSubscribersDoesNothing) {
    event.Raise();
    EXPECT_EQ(event.Count(), 0u);

    // A list emptied by unsubscription behaves like one never filled.
    event.Subscribe(&a, &Listener::DoUpdate);
    event.Unsubscribe(&a, &Listener::DoUpdate);
    event.Raise();
    EXPECT_EQ(event.Count(), 0u);
    EXPECT_TRUE(calls.empty());
}

TEST_F(ActionEventListTest, HandlersRunInSubscriptionOrderOncePerSubscription) {
    event.Subscribe(&a, &Listener::DoUpdate);
    event.Subscribe(&b, &Listener::DoUpdate);
    // Subscribing the same pair again is not filtered out: a runs once for each of its two
    // entries, each at its own position.
    event.Subscribe(&a, &Listener::DoUpdate);
    event.Subscribe(&FreeHandler);
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a", "free"}));
}

TEST_F(ActionEventListTest, UnsubscribeRemovesOnlyTheLastEqualEntry) {
    event.Subscribe(&a, &Listener::DoUpdate);
    event.Subscribe(&b, &Listener::DoUpdate);
    event.Subscribe(&a, &Listener::DoUpdate);

    event.Unsubscribe(&a, &Listener::DoUpdate);
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"})); // removing the first would give b, a

    calls.clear();
    event.Unsubscribe(&a, &Listener::DoUpdate);
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
}

TEST_F(ActionEventListTest, UnsubscribeOfAnUnknownHandlerChangesNothing) {
    event.Subscribe(&a, &Listener::DoUpdate);
    event.Subscribe(&FreeHandler);

    // Equality is on the whole pair: same target with another operation, or
    // the same operation on another target, is a different handler.
    event.Unsubscribe(&a, &Listener::Other);
    event.Unsubscribe(&b, &Listener::DoUpdate);
    event.Unsubscribe(&b, &Listener::Peek);
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "free"}));

    ActionEventList<> empty;
    // Removal from a list that has never held anything must be harmless as well.
    empty.Unsubscribe(&a, &Listener::DoUpdate);
    EXPECT_EQ(empty.Count(), 0u);
}

TEST_F(ActionEventListTest, RaiseCallsTheListItReadAtItsStart) {
    // a's handler removes b and adds a late listener while the raise runs.
    struct Meddler {
        ActionEventList<>& event;
        Listener& victim;
        Listener& late;
        void DoUpdate() {
            // The raise in progress read "meddler, b", so b still runs although it is removed
            // here, and late, appended to the new list, has to wait for the next raise.
            event.Unsubscribe(&victim, &Listener::DoUpdate);
            event.Subscribe(&late, &Listener::DoUpdate);
        }
    };
    Listener late{"late", calls};
    Meddler meddler{event, b, late};
    event.Subscribe(&meddler, &Meddler::DoUpdate);
    event.Subscribe(&b, &Listener::DoUpdate);

    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"b"})) << "the removed handler still runs, the added one not yet";

    calls.clear();
    // Taken out first, since another run of the meddler would subscribe late once more. What
    // remains is late alone.
    event.Unsubscribe(&meddler, &Meddler::DoUpdate);
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"late"}));
}

TEST_F(ActionEventListTest, NestedRaisesKeepTheirListsWhileChangesReuseRetiredOnes) {
    // Each raise of the churner toggles b off and on a few times and raises again once, so
    // snapshots retire and come back into use while older raises still walk theirs.
    struct Churner {
        ActionEventList<>& event;
        Listener& toggled;
        std::vector<std::string>& calls;
        int depth = 0;
        void DoUpdate() {
            calls.push_back("churn" + std::to_string(depth));
            // Each pass takes b out and puts it back at the end. As b was last already, the order
            // stays the same, but the list is changed six times per call while raises are walking
            // it.
            for (int i = 0; i < 3; ++i) {
                event.Unsubscribe(&toggled, &Listener::DoUpdate);
                event.Subscribe(&toggled, &Listener::DoUpdate);
            }
            // Only the first call, at depth 0, raises again. The nested call logs churn1, finds
            // the depth at 1 and goes no deeper; without this test the recursion would not end.
            if (depth++ == 0) event.Raise();
        }
    };
    Churner churner{event, b, calls};
    event.Subscribe(&churner, &Churner::DoUpdate);
    event.Subscribe(&a, &Listener::DoUpdate);
    event.Subscribe(&b, &Listener::DoUpdate);

    event.Raise();
    // The nested raise saw "churner, a, b" (b re-added last); so did the outer one, read earlier.
    EXPECT_EQ(calls, (std::vector<std::string>{"churn0", "churn1", "a", "b", "a", "b"}));

    calls.clear();
    // Any depth other than 0 keeps the churner from raising again, so this round has a single
    // level and logs churn5 once.
    churner.depth = 5;
    event.Unsubscribe(&a, &Listener::DoUpdate);
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"churn5", "b"}));
    EXPECT_EQ(event.Count(), 2u);
}

TEST(ActionEventListDispatchTest, VirtualOperationsRunTheTargetsOverrideAndCompareAcrossPointerTypes) {
    std::vector<std::string> calls;
    PlayerKart player;
    player.calls = &calls;
    ActionEventList<> event;

    // Names the base operation on a derived object. Calling a virtual function through a member
    // pointer still picks the override, hence "PlayerKart" in the log.
    event.Subscribe(&player, &Kart::DoUpdate);
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"PlayerKart"}));

    // The same object through a base pointer must equal the entry subscribed through the derived
    // one, or this removal would leave it in place.
    Kart* asBase = &player;
    event.Unsubscribe(asBase, &Kart::DoUpdate);
    EXPECT_EQ(event.Count(), 0u);
}

TEST(ActionEventListDispatchTest, ArgumentsReachEveryHandler) {
    struct Receiver {
        std::vector<std::string> seen;
        void OnEnd(bool b, const std::string& val) { seen.push_back((b ? "ok:" : "fail:") + val); }
    };
    Receiver first;
    Receiver second;
    ActionEventList<bool, const std::string&> event;
    event.Subscribe(&first, &Receiver::OnEnd);
    event.Subscribe(&second, &Receiver::OnEnd);

    // The literal becomes a temporary string that lives until Raise returns, so both handlers can
    // read it by reference; each stores its own combined copy.
    event.Raise(true, "gems");
    EXPECT_EQ(first.seen, (std::vector<std::string>{"ok:gems"}));
    EXPECT_EQ(second.seen, (std::vector<std::string>{"ok:gems"}));
}

} // namespace
