/*
 * Runs AmplitudeClient against a loopback HTTP server and checks what reaches it: the fields of an
 * event, the reaction to 400, 413 and 429 answers, resending after a cut-off shut-down, and the
 * holding of events while a key or an outbox is lacking. A typical test gets the client ready,
 * logs, calls UploadEvents() and then waits on the server's record, because delivery goes on
 * beside the test. The client is one shared instance, so the fixture tracks whether it has been
 * attached to this test's outbox. Tests that alter config or device do so before attaching, which
 * is when the client is handed both.
 */
#include "engine/services/AmplitudeClient.h"

#include <atomic>

#include <gtest/gtest.h>

#include "engine/net/Uuid.h"
#include "tests/engine/services/ServiceFixture.h"

namespace Engine {
namespace {

using namespace std::chrono_literals;
using TestSupport::LoopbackServer;
using json = nlohmann::json;

constexpr const char* kPath = "/2/httpapi";

// The helpers read the server's record afresh at each call. They see what was sent, not what was
// accepted, so an event that is refused and resent appears twice.
class AmplitudeClientTest : public TestSupport::ServiceFixture {
protected:
    // Opens the outbox and attaches on the first call only; later calls just return the instance.
    // Tests that need the client unattached go through AmplitudeClient::Instance() instead.
    AmplitudeClient& Client()
    {
        AmplitudeClient& client = AmplitudeClient::Instance();
        if (!attached) client.Attach(OpenOutbox(), config, device);
        attached = true;
        return client;
    }
    AmplitudeClient& Ready()
    {
        AmplitudeClient& client = Client();
        client.Init("");
        return client;
    }
    // Every event the server received, in arrival order.
    std::vector<json> Events() const
    {
        // Flattens requests in arrival order, then the events inside each. Two events refused once
        // and sent again give four entries here.
        std::vector<json> events;
        for (const json& body : Bodies(kPath))
            for (const json& event : body["events"]) events.push_back(event);
        return events;
    }
    std::vector<std::string> Types() const
    {
        std::vector<std::string> types;
        for (const json& event : Events()) types.push_back(event["event_type"]);
        return types;
    }
    bool WaitForEvents(std::size_t count)
    {
        // At least, not exactly: one request can carry several events and step past the count
        // between two looks.
        return server.WaitFor([&](const auto&) { return Events().size() >= count; });
    }
    // Goes to the instance directly and attaches nothing, so call Ready() first.
    void LogTypes(std::initializer_list<const char*> types)
    {
        for (const char* type : types) AmplitudeClient::Instance().LogEvent(type, json::object());
    }

    // Must be set back to false after ResetForTests(), or Client() would skip attaching the new
    // instance.
    bool attached = false;
};

TEST_F(AmplitudeClientTest, AnEventCarriesWhatTheHttpApiNeeds)
{
    AmplitudeClient& client = Ready();
    client.SetSessionStart(1700000000123);
    client.SetUserProperties({{"cohort_day", "2024-06-11"}, {"session_count", 3}});
    client.LogEvent("LAUNCH_SESSION_STARTED", {{"level", 2}, {"win", true}});
    client.UploadEvents();
    ASSERT_TRUE(WaitForEvents(1));

    json body = Bodies(kPath)[0];
    EXPECT_EQ(body["api_key"], config.amplitudeApiKey) << "the key travels in the body";
    json event = body["events"][0];
    EXPECT_EQ(event["device_id"], device.deviceUniqueIdentifier);
    EXPECT_EQ(event["event_type"], "LAUNCH_SESSION_STARTED");
    EXPECT_EQ(event["event_properties"], json({{"level", 2}, {"win", true}}));
    EXPECT_EQ(event["user_properties"], json({{"cohort_day", "2024-06-11"}, {"session_count", 3}}));
    EXPECT_EQ(event["session_id"], 1700000000123);
    EXPECT_TRUE(Uuid::IsUuid(event["insert_id"].get<std::string>()));
    EXPECT_EQ(event["app_version"], SCRUMBLE_VERSION);
    EXPECT_EQ(event["platform"], "Linux");
    int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    // Compared with the real system clock, give or take a minute. A time in seconds would be off
    // by more than a trillion and fail.
    EXPECT_NEAR(static_cast<double>(event["time"].get<int64_t>()), static_cast<double>(now), 60000.0) << "time is in ms";
    EXPECT_EQ(server.Requests()[0].Param("api_key"), "") << "never in the address";
}

// Clearing and setting again (as the module does before each event) leaves
// exactly the new set on the next event; earlier events keep theirs.
TEST_F(AmplitudeClientTest, EachEventCarriesTheUserPropertiesOfItsMoment)
{
    AmplitudeClient& client = Ready();
    client.SetUserProperties({{"a", 1}});
    client.LogEvent("first", json::object());
    client.ClearUserProperties();
    client.SetUserProperties({{"b", 2}});
    // Null properties must still arrive as an empty object, which the last check looks for.
    client.LogEvent("second", nullptr);
    client.UploadEvents();
    ASSERT_TRUE(WaitForEvents(2));
    EXPECT_EQ(Events()[0]["user_properties"], json({{"a", 1}}));
    EXPECT_EQ(Events()[1]["user_properties"], json({{"b", 2}}));
    EXPECT_EQ(Events()[1]["event_properties"], json::object());
}

// Game text is not always valid UTF-8; logging it must neither throw into the
// game nor make a row the service would refuse.
TEST_F(AmplitudeClientTest, TextThatIsNotUtf8GoesOutWithReplacementCharacters)
{
    AmplitudeClient& client = Ready();
    client.SetUserProperties({{"name", "Bunzo\xff"}});
    // 0xC3 opens a two-byte sequence that never ends, and 0xFE and 0xFF occur nowhere in UTF-8.
    // Each checked string must come back with U+FFFD (EF BF BD) in place of its bad byte.
    EXPECT_NO_THROW(client.LogEvent("bad\xc3", {{"text", "\xfe"}}));
    client.UploadEvents();
    ASSERT_TRUE(WaitForEvents(1));
    EXPECT_EQ(Events()[0]["event_type"], "bad\xef\xbf\xbd");
    EXPECT_EQ(Events()[0]["user_properties"]["name"], "Bunzo\xef\xbf\xbd");
}

// Logs three events under three settings and uploads them only at the end, so the checks also
// prove that the options are applied when an event is logged, not when it is sent.
TEST_F(AmplitudeClientTest, TrackingOptionsDecideTheDeviceFieldsSent)
{
    device.country = "DE";
    AmplitudeClient& client = Ready();
    client.LogEvent("all", json::object());
    client.SetTrackingOptions({{"disableCity", false}, {"disableIPAddress", true}, {"disableCountry", false}, {"disableCarrier", true}});
    client.LogEvent("no-ip", json::object());
    client.SetTrackingOptions({{"disableIPAddress", false}, {"disableCountry", true}});
    client.LogEvent("no-country", json::object());
    client.UploadEvents();
    ASSERT_TRUE(WaitForEvents(3));
    std::vector<json> events = Events();
    // "$remote" asks Amplitude to take the address from the connection, so leaving the field out
    // is what keeps the address unused.
    EXPECT_EQ(events[0]["ip"], "$remote");
    EXPECT_EQ(events[0]["country"], "DE");
    EXPECT_FALSE(events[1].contains("ip"));
    EXPECT_EQ(events[1]["country"], "DE");
    EXPECT_EQ(events[2]["ip"], "$remote");
    EXPECT_FALSE(events[2].contains("country"));
    for (const json& event : events) EXPECT_FALSE(event.contains("carrier") || event.contains("idfa") || event.contains("adid"));
}

TEST_F(AmplitudeClientTest, RevenueGoesOutAsPriceQuantityAndProductId)
{
    Ready().LogRevenue("coins_100", 3, 0.99);
    AmplitudeClient::Instance().UploadEvents();
    ASSERT_TRUE(WaitForEvents(1));
    json event = Events()[0];
    EXPECT_EQ(event["event_type"], "revenue_amount");
    EXPECT_EQ(event["productId"], "coins_100");
    EXPECT_EQ(event["quantity"], 3);
    EXPECT_DOUBLE_EQ(event["price"].get<double>(), 0.99);
    // Revenue is the total, 3 x 0.99 = 2.97, while price stays that of one item.
    EXPECT_DOUBLE_EQ(event["revenue"].get<double>(), 2.97);
}

// Amplitude took none of a batch it answered 400; only the events it names
// are refused for good, the others are sent again in order.
TEST_F(AmplitudeClientTest, A400DropsOnlyTheNamedEvents)
{
    std::atomic<bool> first{true};
    server.Handle([&](const LoopbackServer::Request&) {
        // exchange(false) returns true just once, so the first request gets the 400 and later ones
        // the default answer. The flag is atomic because the handler runs while the test goes on.
        if (!first.exchange(false)) return LoopbackServer::Answer{};
        // The numbers are positions in the batch: 1, 3 and 4 rule out e1, e3 and e4, which leaves
        // e0 and e2 to resend.
        return LoopbackServer::Answer{400, R"({"code":400,"error":"Invalid field values on some events",
            "events_with_invalid_fields":{"time":[1]},"events_with_missing_fields":{"event_type":[3]},
            "events_with_invalid_id_lengths":{"device_id":[4]}})", {}};
    });
    Ready();
    LogTypes({"e0", "e1", "e2", "e3", "e4"});
    AmplitudeClient::Instance().UploadEvents();
    // Counts requests, not events: the first batch alone already holds five events.
    ASSERT_TRUE(WaitForCount(kPath, 2));
    auto bodies = Bodies(kPath);
    std::vector<std::string> resent;
    for (const json& event : bodies[1]["events"]) resent.push_back(event["event_type"]);
    EXPECT_EQ(resent, (std::vector<std::string>{"e0", "e2"}));
    // The resent event keeps its insert_id, so the service can still recognise it as the same one.
    EXPECT_EQ(bodies[1]["events"][0]["insert_id"], bodies[0]["events"][0]["insert_id"]);
    // One line per dropped event, naming what the service found wrong with it.
    auto refused = log.Matching(LogLevel::Error, "refused event");
    ASSERT_EQ(refused.size(), 3u);
    EXPECT_NE(refused[0].find("invalid time"), std::string::npos) << refused[0];
    EXPECT_NE(refused[1].find("missing event_type"), std::string::npos) << refused[1];
    EXPECT_NE(refused[2].find("device_id of invalid length"), std::string::npos) << refused[2];
}

// A 400 that names no event (a wrong key) says nothing is wrong with the events: they are kept.
TEST_F(AmplitudeClientTest, A400NamingNoEventKeepsTheBatch)
{
    std::atomic<bool> first{true};
    server.Handle([&](const LoopbackServer::Request&) {
        if (!first.exchange(false)) return LoopbackServer::Answer{};
        return LoopbackServer::Answer{400, R"({"code":400,"error":"Invalid API key","missing_field":"api_key"})", {}};
    });
    Ready();
    LogTypes({"e0", "e1"});
    AmplitudeClient::Instance().UploadEvents();
    ASSERT_TRUE(server.WaitForRequests(1));
    // The 400 has to be taken in before the clock moves; otherwise the retry delay could start
    // after the jump and never run out.
    ASSERT_TRUE(outbox->WaitUntilIdle());
    clock.Advance(10min);
    outbox->Poke();
    // Two events from the refused batch plus the same two sent again.
    ASSERT_TRUE(WaitForEvents(4));
    EXPECT_EQ(Types(), (std::vector<std::string>{"e0", "e1", "e0", "e1"}));
}

// 413 halves the batch until it fits; an event too large even alone is
// dropped with a log line instead of blocking everything behind it.
TEST_F(AmplitudeClientTest, A413SplitsTheBatch)
{
    server.Handle([](const LoopbackServer::Request& request) {
        json body = json::parse(request.body);
        bool huge = false;
        for (const json& event : body["events"]) huge |= event["event_type"] == "huge";
        // Accepts at most two events and none called "huge", so the batch of five must be split,
        // and any part holding "huge" fails until it stands alone.
        if (body["events"].size() > 2 || huge) return LoopbackServer::Answer{413, "Payload too large", {}};
        return LoopbackServer::Answer{};
    });
    Ready();
    LogTypes({"a", "huge", "b", "c", "d"});
    AmplitudeClient::Instance().UploadEvents();
    // Four delivered and one dropped. Counting events at the server would not do, since refused
    // batches are recorded there too.
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return outbox->Stats().delivered + outbox->Stats().dropped == 5; }));
    std::vector<std::string> delivered;
    for (const auto& request : server.Requests()) {
        json body = json::parse(request.body);
        bool huge = false;
        for (const json& event : body["events"]) huge |= event["event_type"] == "huge";
        // Repeats the handler's rule to leave out refused requests; change both together.
        if (body["events"].size() > 2 || huge) continue;
        for (const json& event : body["events"]) delivered.push_back(event["event_type"]);
    }
    EXPECT_EQ(delivered, (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_TRUE(log.Has(LogLevel::Error, "too large for the service even alone"));
}

TEST_F(AmplitudeClientTest, A429WaitsThirtySeconds)
{
    std::atomic<bool> first{true};
    server.Handle([&](const LoopbackServer::Request&) {
        if (first.exchange(false)) return LoopbackServer::Answer{429, R"({"code":429,"error":"Too many requests for some devices and users"})", {}};
        return LoopbackServer::Answer{};
    });
    Ready();
    LogTypes({"e0"});
    AmplitudeClient::Instance().UploadEvents();
    ASSERT_TRUE(server.WaitForRequests(1));
    ASSERT_TRUE(outbox->WaitUntilIdle()); // the answer is taken in
    clock.Advance(29s);
    ASSERT_TRUE(outbox->WaitUntilIdle());
    EXPECT_EQ(server.Count(), 1u);
    // Completes the thirty seconds (29 + 1) on the test's clock, so no real time is spent waiting.
    clock.Advance(1s);
    outbox->Poke();
    ASSERT_TRUE(server.WaitForRequests(2));
    EXPECT_EQ(Types(), (std::vector<std::string>{"e0", "e0"}));
}

// A crash (here: a shut-down cut off while the service had the batch but had
// not answered) resends the same events with the same insert_id, which
// Amplitude uses to drop the duplicate.
TEST_F(AmplitudeClientTest, AResendAfterACrashCarriesTheSameInsertIds)
{
    server.Hold();
    Ready();
    LogTypes({"e0", "e1"});
    AmplitudeClient::Instance().UploadEvents();
    ASSERT_TRUE(server.WaitForRequests(1));
    // No time is allowed for the answer, so the outbox stops without learning that the batch
    // arrived.
    outbox->Shutdown(0ms);
    server.Release();

    AmplitudeClient::ResetForTests();
    // Makes Ready() open the outbox again, as a restarted game would. The stored events then go
    // out with no further UploadEvents().
    attached = false;
    Ready();
    ASSERT_TRUE(WaitForEvents(4));
    std::vector<json> events = Events();
    EXPECT_EQ(events[2]["insert_id"], events[0]["insert_id"]);
    EXPECT_EQ(events[3]["insert_id"], events[1]["insert_id"]);
    // Guards against the two checks above passing merely because all ids are equal.
    EXPECT_NE(events[0]["insert_id"], events[1]["insert_id"]);
}

TEST_F(AmplitudeClientTest, WithoutAKeyEventsWaitUntilOneIsGiven)
{
    config.amplitudeApiKey.clear();
    AmplitudeClient& client = Ready();
    EXPECT_TRUE(log.Has(LogLevel::Info, "no API key"));
    LogTypes({"e0", "e1"});
    client.UploadEvents();
    ASSERT_TRUE(outbox->Flush());
    // Only once the outbox is idle does a count of zero show that nothing was sent, rather than
    // not sent yet.
    ASSERT_TRUE(outbox->WaitUntilIdle());
    EXPECT_EQ(server.Count(), 0u);
    EXPECT_EQ(outbox->Stats().waiting, 2u);

    // A second Init() with a key is enough: the two waiting events are not logged again, and their
    // batch carries the new key.
    client.Init("amp-key-given-later");
    client.UploadEvents();
    ASSERT_TRUE(WaitForEvents(2));
    EXPECT_EQ(Bodies(kPath)[0]["api_key"], "amp-key-given-later");
}

// Events logged before the outbox exists are kept and go out once it does.
TEST_F(AmplitudeClientTest, EventsBeforeAttachAreHeldAndSent)
{
    AmplitudeClient& client = AmplitudeClient::Instance();
    client.Init("");
    client.LogEvent("early", json::object());
    // The first Client() call attaches here, after the event was logged. The device_id check shows
    // that the held event still gets the device's id.
    Client().UploadEvents();
    ASSERT_TRUE(WaitForEvents(1));
    EXPECT_EQ(Events()[0]["event_type"], "early");
    EXPECT_EQ(Events()[0]["device_id"], device.deviceUniqueIdentifier);
}

// Logging never waits for the network: with the service sitting on a request
// the calls return, and the events are on the disk, before it answers.
TEST_F(AmplitudeClientTest, LogEventReturnsWhileTheServiceHasNotAnswered)
{
    server.Hold();
    AmplitudeClient& client = Ready();
    LogTypes({"first"});
    client.UploadEvents();
    ASSERT_TRUE(server.WaitForRequests(1));
    for (int i = 0; i < 50; ++i) client.LogEvent("more", {{"i", i}});
    client.UploadEvents();
    EXPECT_TRUE(outbox->Flush());
    // Has to be read before Release(), since afterwards answers may arrive at any moment.
    EXPECT_EQ(server.Answered(), 0u) << "every call returned before the service answered";
    server.Release();
    // The held first event plus the fifty logged while it was waiting.
    ASSERT_TRUE(WaitForEvents(51));
}

} // namespace
} // namespace Engine
