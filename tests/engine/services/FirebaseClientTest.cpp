/*
 * Checks how the Firebase client groups events into requests, keeps its instance id and reports
 * whether it can be used. Client() attaches the shared instance to a freshly opened outbox. Events
 * travel through that outbox on a clock the test moves, while dependency answers arrive through
 * the main thread queue. Settings therefore have to be changed before Client() is called.
 */
#include "engine/services/FirebaseClient.h"

#include <fstream>
#include <set>
#include <thread>

#include <gtest/gtest.h>

#include "tests/engine/services/ServiceFixture.h"

namespace Engine {
namespace {

using namespace std::chrono_literals;
using json = nlohmann::json;

class FirebaseClientTest : public TestSupport::ServiceFixture {
protected:
    // Each call replaces the outbox, so a test that has logged events keeps the returned reference
    // instead of calling this again.
    FirebaseClient& Client()
    {
        FirebaseClient& client = FirebaseClient::Instance();
        client.Attach(OpenOutbox(), config, device);
        return client;
    }
};

TEST_F(FirebaseClientTest, SendsAtMost25EventsPerRequestInOrder)
{
    FirebaseClient& client = Client();
    // The index is the event's place in the sequence; the check below uses it to see that
    // splitting into requests keeps the order.
    for (int i = 0; i < 60; ++i) client.LogEvent("level_end", {{"index", static_cast<double>(i)}, {"result", std::string("win")}});
    ASSERT_TRUE(outbox->Flush());
    // The order counts: the events are flushed first, then the clock passes the window, then Poke
    // makes the outbox look at the new time. The test clock does not move by itself.
    clock.Advance(10s); // the gather window
    outbox->Poke();
    ASSERT_TRUE(WaitForCount("/mp/collect", 3));

    std::vector<std::size_t> sizes;
    std::vector<double> order;
    for (const json& body : Bodies("/mp/collect")) {
        EXPECT_EQ(body["app_instance_id"], client.AppInstanceId());
        sizes.push_back(body["events"].size());
        for (const json& event : body["events"]) {
            EXPECT_EQ(event["name"], "level_end");
            EXPECT_EQ(event["params"]["result"], "win");
            order.push_back(event["params"]["index"].get<double>());
        }
    }
    // 60 events at no more than 25 a request make 25 + 25 + 10.
    EXPECT_EQ(sizes, (std::vector<std::size_t>{25, 25, 10}));
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    auto request = server.Requests()[0];
    EXPECT_EQ(request.Param("firebase_app_id"), config.firebaseAppId);
    EXPECT_EQ(request.Param("api_secret"), config.firebaseApiSecret);
}

TEST_F(FirebaseClientTest, TheAppInstanceIdIsKeptAcrossStarts)
{
    std::string first = Client().AppInstanceId();
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
    // Without the reset the second call could simply return the id still held in memory.
    FirebaseClient::ResetForTests();
    EXPECT_EQ(Client().AppInstanceId(), first);
}

// Which parts of the set-up are present and the status that must follow. Either value missing
// gives UnavailableMissing; a client that was never attached gives UnavailableOther, although both
// values are set in the fixture.
struct DependencyCase {
    const char* name;
    bool attach;
    bool appId;
    bool secret;
    FirebaseDependencyStatus expected;
};

class FirebaseDependencyTest : public FirebaseClientTest, public testing::WithParamInterface<DependencyCase> {};

// The answer never comes inside the call; it comes once, on the main thread.
TEST_P(FirebaseDependencyTest, AnswersOnTheMainThread)
{
    const DependencyCase& c = GetParam();
    if (!c.appId) config.firebaseAppId.clear();
    if (!c.secret) config.firebaseApiSecret.clear();
    FirebaseClient& client = c.attach ? Client() : FirebaseClient::Instance();
    std::vector<FirebaseDependencyStatus> answers;
    std::thread::id thread;
    // The callback writes to locals by reference, so it has to run before this test returns; the
    // pump below sees to that.
    client.CheckAndFixDependenciesAsync([&](FirebaseDependencyStatus status) {
        answers.push_back(status);
        thread = std::this_thread::get_id();
    });
    // Checked before any pumping: an answer given inside the call would already be in the list.
    EXPECT_TRUE(answers.empty());
    ASSERT_TRUE(TestSupport::PumpMainThreadUntil([&] { return !answers.empty(); }));
    // Comparing whole lists checks the status and also that there was just one answer by then.
    EXPECT_EQ(answers, std::vector<FirebaseDependencyStatus>{c.expected}) << FirebaseClient::StatusName(answers[0]);
    EXPECT_EQ(thread, std::this_thread::get_id());
}

INSTANTIATE_TEST_SUITE_P(FirebaseConfigurations, FirebaseDependencyTest,
                         testing::Values(DependencyCase{"Complete", true, true, true, FirebaseDependencyStatus::Available},
                                         DependencyCase{"NoSecret", true, true, false, FirebaseDependencyStatus::UnavailableMissing},
                                         DependencyCase{"NoAppId", true, false, true, FirebaseDependencyStatus::UnavailableMissing},
                                         DependencyCase{"NotAttached", false, true, true, FirebaseDependencyStatus::UnavailableOther}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FirebaseStatusTest, EveryStatusHasItsOwnName)
{
    std::set<std::string> names;
    // The loop takes UnavailableOther as the last value. The set drops repeats, so two statuses
    // sharing a name would leave fewer than 8. A status added after it needs a new bound and
    // count.
    for (int s = 0; s <= static_cast<int>(FirebaseDependencyStatus::UnavailableOther); ++s)
        names.insert(FirebaseClient::StatusName(static_cast<FirebaseDependencyStatus>(s)));
    EXPECT_EQ(names.size(), 8u);
    EXPECT_EQ(FirebaseClient::StatusName(FirebaseDependencyStatus::UnavailableMissing), "UnavailableMissing");
}

} // namespace
} // namespace Engine
