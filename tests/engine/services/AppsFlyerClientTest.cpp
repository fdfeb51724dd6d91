/*
 * Runs the AppsFlyer client against a loopback server and checks both directions: events that
 * leave through the outbox, and conversion data that comes back to a receiver. StartGame plays one
 * launch, and calling it again in a test plays a restart over the same outbox file and device
 * data. Requests are read from the server's record, while receiver calls arrive only when the test
 * pumps the main thread. That is why tests wait with WaitForCount for the first kind and with
 * PumpUntilCalled for the second.
 */
#include "engine/services/AppsFlyerClient.h"

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "engine/net/Hmac.h"
#include "engine/net/Uuid.h"
#include "tests/engine/services/ServiceFixture.h"

namespace Engine {
namespace {

using namespace std::chrono_literals;
using TestSupport::LoopbackServer;
using json = nlohmann::json;

// Records conversion calls without any locking, so it relies on the client calling it on the main
// thread. It belongs to the fixture rather than to a client, so its lists add up over every
// StartGame of a test.
struct Receiver : IAppsFlyerConversionReceiver {
    void OnConversionDataSuccess(const std::string& data) override
    {
        // Or-ed in rather than assigned, so one call on a wrong thread stays visible even when
        // later calls come on the right one.
        offMainThread |= std::this_thread::get_id() != mainThread;
        successes.push_back(data);
    }
    void OnConversionDataFail(const std::string& error) override
    {
        offMainThread |= std::this_thread::get_id() != mainThread;
        failures.push_back(error);
    }
    std::size_t Calls() const { return successes.size() + failures.size(); }

    // Taken when the fixture is built, so the thread that builds it must also be the one that
    // pumps.
    std::thread::id mainThread = std::this_thread::get_id();
    bool offMainThread = false;
    std::vector<std::string> successes;
    std::vector<std::string> failures;
};

class AppsFlyerClientTest : public TestSupport::ServiceFixture {
protected:
    AppsFlyerClientTest()
    {
        // Event requests get a plain 200, so only conversion fetches depend on the test's list. An
        // answer is removed only while another follows it: with {404, 200} the first fetch gets
        // 404 and each later one gets 200. Fill the list before StartGame, because the client may
        // ask as soon as it starts.
        server.Handle([this](const LoopbackServer::Request& request) {
            if (request.path.rfind("/install_data/", 0) != 0) return LoopbackServer::Answer{200, "{\"status\":\"ok\"}", {}};
            if (conversionAnswers.empty()) return LoopbackServer::Answer{404, "not found", {}};
            LoopbackServer::Answer answer = conversionAnswers.front();
            if (conversionAnswers.size() > 1) conversionAnswers.erase(conversionAnswers.begin());
            return answer;
        });
    }
    // One start of the game: a fresh client on a reopened outbox.
    AppsFlyerClient& StartGame()
    {
        // The old client is reset before OpenOutbox destroys the outbox it was attached to.
        AppsFlyerClient::ResetForTests();
        AppsFlyerClient& client = AppsFlyerClient::Instance();
        client.Attach(OpenOutbox(), config, device);
        // Three tries with no pause between them; the failure cases below count on exactly this 3.
        client.SetConversionRetry(3, 0ms);
        client.Init("", "", &receiver);
        client.Start();
        return client;
    }
    std::string C2sPath(const std::string& kind) const { return "/v1.0/c2s/" + kind + "/app/nativepc/" + config.appsflyerAppId; }
    // Matches the whole path, version and app id included, while the server's handler answers
    // anything below /install_data/. A fetch to a wrong address is therefore answered but not
    // counted here.
    std::vector<LoopbackServer::Request> ConversionRequests() const
    {
        std::vector<LoopbackServer::Request> found;
        for (const auto& request : server.Requests())
            if (request.path == "/install_data/v4.0/" + config.appsflyerAppId) found.push_back(request);
        return found;
    }
    bool PumpUntilCalled(std::size_t calls)
    {
        // The count is the total since the fixture was built, so after a second start the test
        // waits for 2, not 1.
        return TestSupport::PumpMainThreadUntil([&] { return receiver.Calls() >= calls; });
    }

    std::vector<LoopbackServer::Answer> conversionAnswers; // the last one repeats; none: 404
    Receiver receiver;
};

TEST_F(AppsFlyerClientTest, AFreshInstallSendsASignedFirstOpenThenSessions)
{
    AppsFlyerClient& client = StartGame();
    ASSERT_TRUE(WaitForCount(C2sPath("first_open"), 1));
    // Kept as a copy, since the restarts below reset the instance that client refers to.
    std::string appsFlyerId = client.GetAppsFlyerId();
    LoopbackServer::Request request;
    for (const auto& r : server.Requests())
        if (r.path == C2sPath("first_open")) request = r;
    EXPECT_EQ(request.Header("Authorization"), Hmac::Sha256Hex(config.appsflyerDevKey, request.body))
        << "the signature covers the exact body bytes";
    json body = json::parse(request.body);
    EXPECT_EQ(body["device_ids"][0]["value"], appsFlyerId);
    EXPECT_TRUE(Uuid::IsUuid(body["request_id"].get<std::string>()));
    EXPECT_EQ(body["app_version"], SCRUMBLE_VERSION);
    // No answers are set, so the fetch gets 404 three times and this one call is a failure.
    ASSERT_TRUE(PumpUntilCalled(1));

    // Two restarts must give two sessions. The first session may still be unsent when the second
    // restart closes the outbox, and must then be sent from the file.
    for (int restart = 0; restart < 2; ++restart) StartGame();
    ASSERT_TRUE(WaitForCount(C2sPath("session"), 2));
    EXPECT_EQ(CountOf(C2sPath("first_open")), 1u);
    EXPECT_EQ(AppsFlyerClient::Instance().GetAppsFlyerId(), appsFlyerId) << "the id is the same after restarts";
    // The conversion fetch does carry the key, but in its query, which path leaves out.
    for (const auto& r : server.Requests()) EXPECT_EQ(r.path.find(config.appsflyerDevKey), std::string::npos);
    EXPECT_TRUE(DeviceInfo::IsValidOsVersion(body["device_os_version"].get<std::string>())) << body["device_os_version"];
}

// Not attributed yet (404), then the data: it reaches the receiver on the
// main thread; every later start hands it over again without asking.
TEST_F(AppsFlyerClientTest, ConversionDataAfterA404IsDeliveredOnTheMainThreadAfterEveryStart)
{
    const std::string data = R"({"af_status":"Organic","is_first_launch":true,"install_time":"2024-06-11 10:00:00"})";
    conversionAnswers = {{404, "not found", {}}, {200, data, {}}};
    AppsFlyerClient& client = StartGame();
    ASSERT_TRUE(PumpUntilCalled(1));
    EXPECT_EQ(receiver.successes, std::vector<std::string>{data});
    EXPECT_FALSE(receiver.offMainThread);

    auto requests = ConversionRequests();
    ASSERT_EQ(requests.size(), 2u);
    // The first request got the 404; this is the one that got the data.
    const auto& fetch = requests[1];
    EXPECT_EQ(fetch.method, "GET");
    // The documented request: the key in the query, no signature headers.
    EXPECT_EQ(fetch.Param("device_id"), client.GetAppsFlyerId());
    EXPECT_EQ(fetch.Param("devkey"), config.appsflyerDevKey);
    EXPECT_EQ(fetch.Header("af_sig"), "");
    for (const auto& [level, line] : log.Lines()) EXPECT_EQ(line.find(config.appsflyerDevKey), std::string::npos) << line;

    StartGame();
    ASSERT_TRUE(PumpUntilCalled(2));
    ASSERT_EQ(receiver.successes.size(), 2u);
    // The kept copy differs from what the server sent, as is_first_launch turns from true to
    // false, so fields are compared here instead of the whole text.
    EXPECT_EQ(json::parse(receiver.successes[1])["is_first_launch"], false);
    EXPECT_EQ(json::parse(receiver.successes[1])["af_status"], "Organic");
    EXPECT_EQ(ConversionRequests().size(), 2u) << "kept data is not fetched again";
}

// One bad answer, given to every fetch, with the number of fetches it should cause and a part of
// the text the receiver should get. 404 and 503 use up all three tries; 403 and a 200 with the
// wrong JSON shape end after one.
struct ConversionFailure {
    const char* name;
    LoopbackServer::Answer answer;
    std::size_t requests;
    const char* error;
};

class AppsFlyerConversionFailureTest : public AppsFlyerClientTest, public testing::WithParamInterface<ConversionFailure> {};

// Each start ends with exactly one call: here, the failure and why.
TEST_P(AppsFlyerConversionFailureTest, IsReportedOnceAfterTheRetries)
{
    conversionAnswers = {GetParam().answer};
    StartGame();
    ASSERT_TRUE(PumpUntilCalled(1));
    ASSERT_TRUE(outbox->WaitUntilIdle());
    // The condition never holds, so this pumps for the full 20ms and gives an unwanted second call
    // the chance to show up.
    TestSupport::PumpMainThreadUntil([] { return false; }, 20ms);
    EXPECT_TRUE(receiver.successes.empty());
    ASSERT_EQ(receiver.failures.size(), 1u);
    EXPECT_NE(receiver.failures[0].find(GetParam().error), std::string::npos) << receiver.failures[0];
    EXPECT_EQ(ConversionRequests().size(), GetParam().requests);
}

// The names become part of the gtest test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(AppsFlyerAnswers, AppsFlyerConversionFailureTest,
                         testing::Values(ConversionFailure{"NeverAttributed", {404, "", {}}, 3, "no conversion data"},
                                         ConversionFailure{"ServerDown", {503, "", {}}, 3, "HTTP 503"},
                                         ConversionFailure{"Refused", {403, "", {}}, 1, "HTTP 403"},
                                         ConversionFailure{"NotAnObject", {200, "[1,2]", {}}, 1, "not a JSON object"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppsFlyerClientTest, AnInAppEventCarriesItsNameAndTextValues)
{
    AppsFlyerClient& client = StartGame();
    client.SendEvent("INSTALL_PARAMETERS_RECEIVED", {{"level", "3"}, {"win", "True"}, {"none", ""}});
    ASSERT_TRUE(WaitForCount(C2sPath("inapp"), 1));
    json body = Bodies(C2sPath("inapp"))[0];
    EXPECT_EQ(body["event_name"], "INSTALL_PARAMETERS_RECEIVED");
    // Values stay text: "3" does not become a number, and an empty value is sent rather than
    // dropped.
    EXPECT_EQ(body["event_parameters"], json({{"level", "3"}, {"win", "True"}, {"none", ""}}));
}

TEST_F(AppsFlyerClientTest, WithoutKeysEventsWaitAndStartReportsWhy)
{
    // Must come before StartGame, which hands the configuration to the client in Attach.
    config.appsflyerDevKey.clear();
    StartGame();
    ASSERT_TRUE(PumpUntilCalled(1));
    EXPECT_NE(receiver.failures.at(0).find("no dev key"), std::string::npos);
    ASSERT_TRUE(outbox->Flush());
    ASSERT_TRUE(outbox->WaitUntilIdle());
    // Zero requests of any kind, so the conversion fetch is held back too, not just the event.
    EXPECT_EQ(server.Count(), 0u);
    EXPECT_EQ(outbox->Stats().waiting, 1u) << "first_open waits for the keys";
}

// A receiver that is gone (reset) is never called by a delivery still on its way.
TEST_F(AppsFlyerClientTest, ADeliveryForAResetClientIsDropped)
{
    conversionAnswers = {{200, "{\"af_status\":\"Organic\"}", {}}};
    StartGame();
    ASSERT_TRUE(server.WaitFor([&](const auto&) { return ConversionRequests().size() == 1; }));
    // Once the outbox is idle the answer has been handled, but nothing has pumped the main thread
    // yet. Resetting at this point and pumping afterwards is what puts the reset ahead of the
    // delivery.
    ASSERT_TRUE(outbox->WaitUntilIdle());
    AppsFlyerClient::ResetForTests();
    TestSupport::PumpMainThreadUntil([] { return false; }, 20ms);
    EXPECT_EQ(receiver.Calls(), 0u);
}

} // namespace
} // namespace Engine
