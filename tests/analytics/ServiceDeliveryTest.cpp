// The analytics clients against stand-ins that check each service's documented
// rules: how each answer is handled, one lane per service, one session and one
// conversion-data chain per start, and what is left at quit going out once at the
// next launch.
#include <gtest/gtest.h>

#include "tests/analytics/ServiceStandIns.h"
#include "tests/engine/services/ServiceFixture.h"

namespace AnalyticsTesting {
namespace {

using namespace std::chrono_literals;
using Engine::LogLevel;

class ServiceDeliveryTest : public TestSupport::ServiceFixture {
protected:
    ServiceDeliveryTest() {
        config.amplitudeUrl = amplitude.BaseUrl();
        config.appsflyerEventsUrl = config.appsflyerConversionUrl = appsFlyer.BaseUrl();
        config.firebaseUrl = firebase.BaseUrl();
    }
    // One launch: the clients on a reopened outbox, as the game attaches them.
    void Launch(std::chrono::milliseconds requestTimeout = 20s) {
        ResetClients();
        outbox.reset();
        Engine::OutboxOptions options = Options();
        options.requestTimeout = requestTimeout;
        options.gatherWindow = 0ms;
        outbox = std::make_unique<Engine::Outbox>(dir / "analytics.db", options);
        Engine::AmplitudeClient::Instance().Attach(*outbox, config, device);
        Engine::AmplitudeClient::Instance().Init("");
        Engine::AppsFlyerClient::Instance().Attach(*outbox, config, device);
        Engine::AppsFlyerClient::Instance().SetConversionRetry(5, 1s, 4s);
        Engine::AppsFlyerClient::Instance().Init("", "", nullptr);
        Engine::FirebaseClient::Instance().Attach(*outbox, config, device);
    }
    void LogAmplitude(std::initializer_list<const char*> types) {
        for (const char* type : types) Engine::AmplitudeClient::Instance().LogEvent(type, nlohmann::ordered_json::object());
        Engine::AmplitudeClient::Instance().UploadEvents();
    }
    // Lets the backoff run out: the outbox's clock moves on and it looks again.
    void Later(std::chrono::milliseconds by) {
        ASSERT_TRUE(outbox->WaitUntilIdle());
        clock.Advance(by);
        outbox->Poke();
    }

    AmplitudeStandIn amplitude{config.amplitudeApiKey};
    AppsFlyerStandIn appsFlyer{config.appsflyerDevKey, config.appsflyerAppId};
    FirebaseStandIn firebase{config.firebaseAppId, config.firebaseApiSecret};
};

struct AmplitudeCase {
    const char* name;
    std::vector<LoopbackServer::Answer> answers; // before the stand-in's own
    std::vector<std::string> taken;              // in the end
    std::size_t refusedLines;                    // "refused event" lines
    std::chrono::milliseconds notBefore;         // no second request before this wait
};

class AmplitudeAnswerTest : public ServiceDeliveryTest, public testing::WithParamInterface<AmplitudeCase> {};

TEST_P(AmplitudeAnswerTest, EveryValidEventIsTakenOnceAndOnlyNamedOnesAreDropped) {
    const AmplitudeCase& c = GetParam();
    amplitude.Script(c.answers);
    Launch();
    LogAmplitude({"e0", "e1", "e2"});
    if (c.notBefore > 0ms) {
        ASSERT_TRUE(amplitude.server.WaitForRequests(1));
        Later(c.notBefore - 100ms);
        ASSERT_TRUE(outbox->WaitUntilIdle());
        EXPECT_EQ(amplitude.server.Count(), 1u) << "retried before the wait was over";
    }
    for (int round = 0; round < 6 && amplitude.Taken().size() < c.taken.size(); ++round) Later(1min);
    ASSERT_TRUE(outbox->WaitUntilIdle());
    EXPECT_EQ(amplitude.Taken(), c.taken);
    EXPECT_EQ(amplitude.Duplicates(), 0u);
    EXPECT_EQ(log.Matching(LogLevel::Error, "refused event").size(), c.refusedLines);
    EXPECT_EQ(outbox->Stats().waiting, 0u);
    for (const auto& [level, line] : log.Lines()) EXPECT_EQ(line.find(config.amplitudeApiKey), std::string::npos) << line;
}

const std::vector<std::string> kAll = {"e0", "e1", "e2"};
INSTANTIATE_TEST_SUITE_P(
    Answers, AmplitudeAnswerTest,
    testing::Values(AmplitudeCase{"Taken", {}, kAll, 0, 0ms}, AmplitudeCase{"ServerError", {{503, "busy", {}}}, kAll, 0, 0ms},
                    AmplitudeCase{"TooLarge", {{413, "Payload too large", {}}}, kAll, 0, 0ms},
                    AmplitudeCase{"ThrottledWithRetryAfter", {{429, "{}", {{"Retry-After", "7"}}}}, kAll, 0, 7s},
                    AmplitudeCase{"ThrottledWithoutRetryAfter", {{429, "{}", {}}}, kAll, 0, 30s},
                    AmplitudeCase{"InvalidIdLength",
                                  {{400, R"({"code":400,"events_with_invalid_id_lengths":{"device_id":[1]}})", {}}},
                                  {"e0", "e2"}, 1, 0ms},
                    AmplitudeCase{"MissingFieldAndSilenced",
                                  {{400, R"({"code":400,"events_with_missing_fields":{"time":[0]},"silenced_events":[2]})", {}}},
                                  {"e1"}, 2, 0ms},
                    AmplitudeCase{"BadKeyNamesNothing", {{400, R"({"code":400,"error":"Invalid API key"})", {}}}, kAll, 0, 0ms}),
    [](const auto& info) { return std::string(info.param.name); });

struct LaneCase {
    const char* name;
    const char* service; // "appsflyer" or "firebase"
    LoopbackServer::Answer answer; // to the first request
    bool refusedForGood;           // the event is dropped with a line, not sent again
    std::chrono::milliseconds notBefore;
};

class LaneAnswerTest : public ServiceDeliveryTest, public testing::WithParamInterface<LaneCase> {};

// What AppsFlyer's and Firebase's answers mean for the event that was sent.
TEST_P(LaneAnswerTest, AnswersAreHandledAsTheServiceMeansThem) {
    const LaneCase& c = GetParam();
    const bool isAppsFlyer = std::string(c.service) == "appsflyer";
    ServiceStandIn& standIn = isAppsFlyer ? static_cast<ServiceStandIn&>(appsFlyer) : firebase;
    standIn.Script({c.answer});
    Launch();
    if (isAppsFlyer) {
        Engine::AppsFlyerClient::Instance().SendEvent("game_level_completed", {{"win", "True"}});
    } else {
        Engine::FirebaseClient::Instance().StartSession(1709632800000);
        Engine::FirebaseClient::Instance().LogEvent("game_level_completed", {{"win", std::string("True")}});
        outbox->SendNow(Engine::FirebaseClient::kServiceName);
    }
    ASSERT_TRUE(standIn.server.WaitForRequests(1));
    Later(std::max(c.notBefore - 100ms, 0ms));
    ASSERT_TRUE(outbox->WaitUntilIdle());
    EXPECT_EQ(standIn.server.Count(), 1u) << "sent again too soon";
    Later(10min);
    ASSERT_TRUE(outbox->WaitUntilIdle());
    EXPECT_EQ(standIn.Taken(), c.refusedForGood ? std::vector<std::string>{} : std::vector<std::string>{"game_level_completed"});
    EXPECT_EQ(log.Matching(LogLevel::Error, "refused event").size(), c.refusedForGood ? 1u : 0u);
    EXPECT_EQ(outbox->Stats().waiting, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, LaneAnswerTest,
    testing::Values(LaneCase{"AppsFlyerRefusesTheEvent", "appsflyer", {400, R"({"error":"invalid event"})", {}}, true, 0ms},
                    LaneCase{"AppsFlyerWrongKeyKeepsIt", "appsflyer", {403, "", {}}, false, 1s},
                    LaneCase{"AppsFlyerDown", "appsflyer", {503, "", {}}, false, 1s},
                    LaneCase{"AppsFlyerThrottled", "appsflyer", {429, "", {{"Retry-After", "12"}}}, false, 12s},
                    LaneCase{"FirebaseDown", "firebase", {500, "", {}}, false, 1s},
                    LaneCase{"FirebaseThrottled", "firebase", {429, "", {{"Retry-After", "9"}}}, false, 9s}),
    [](const auto& info) { return std::string(info.param.name); });

// No answer within the request timeout: the batch is sent again; the service
// drops the copy by insert_id, so each event still counts once.
TEST_F(ServiceDeliveryTest, AmplitudeThatTimesOutGetsTheBatchAgain) {
    amplitude.Script({{503, "too late", {}}}); // what the abandoned request gets at last
    amplitude.server.Hold();
    Launch(200ms);
    LogAmplitude({"e0", "e1"});
    ASSERT_TRUE(amplitude.server.WaitForRequests(1));
    ASSERT_TRUE(outbox->WaitUntilIdle());
    amplitude.server.Release();
    Later(1min);
    ASSERT_TRUE(amplitude.WaitForTaken(2));
    EXPECT_EQ(amplitude.Taken(), (std::vector<std::string>{"e0", "e1"}));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "no answer"));
}

// A machine whose kernel release breaks AppsFlyer's rule for device_os_version
// still has its first_open taken.
TEST_F(ServiceDeliveryTest, FirstOpenIsTakenWhateverTheKernelRelease) {
    device.operatingSystemVersion = "6.1.0-13-amd64-with-a-very-long-local-suffix";
    Launch();
    Engine::AppsFlyerClient::Instance().Start();
    ASSERT_TRUE(appsFlyer.WaitForTaken(1));
    EXPECT_EQ(appsFlyer.Taken(), std::vector<std::string>{"first_open"});
    EXPECT_TRUE(appsFlyer.Broken().empty()) << appsFlyer.Broken()[0];
}

// However many held-back events ask again, a start sends one session event and
// runs one fetch chain, which backs off while the install is not attributed.
TEST_F(ServiceDeliveryTest, OneSessionAndOneConversionChainPerStart) {
    Launch();
    Engine::AppsFlyerClient& client = Engine::AppsFlyerClient::Instance();
    client.Start();
    for (int event = 0; event < 10; ++event) client.RetryConversionData();
    ASSERT_TRUE(appsFlyer.server.WaitFor([&](const auto&) { return appsFlyer.ConversionFetches() == 1; }));
    ASSERT_TRUE(outbox->WaitUntilIdle());
    Later(900ms); // the first wait is 1 s
    ASSERT_TRUE(outbox->WaitUntilIdle());
    EXPECT_EQ(appsFlyer.ConversionFetches(), 1u);
    Later(200ms);
    ASSERT_TRUE(appsFlyer.server.WaitFor([&](const auto&) { return appsFlyer.ConversionFetches() == 2; }));
    appsFlyer.Attribute(R"({"af_status":"Organic"})");
    for (int event = 0; event < 10; ++event) client.RetryConversionData();
    Later(2s); // then 2 s
    ASSERT_TRUE(appsFlyer.server.WaitFor([&](const auto&) { return appsFlyer.ConversionFetches() == 3; }));
    ASSERT_TRUE(outbox->WaitUntilIdle());
    EXPECT_FALSE(client.IsFetchingConversionData());
    EXPECT_EQ(appsFlyer.ConversionFetches(), 3u);
    EXPECT_EQ(appsFlyer.Taken(), std::vector<std::string>{"first_open"});
    for (const auto& [level, line] : log.Lines()) EXPECT_EQ(line.find(config.appsflyerDevKey), std::string::npos) << line;
}

// Amplitude answering after 20 s holds back only its own lane: AppsFlyer's
// events and the conversion-data fetch go on meanwhile.
TEST_F(ServiceDeliveryTest, ASlowAmplitudeDoesNotDelayAppsFlyer) {
    amplitude.server.Hold();
    appsFlyer.Attribute(R"({"af_status":"Organic"})");
    Launch();
    LogAmplitude({"e0"});
    ASSERT_TRUE(amplitude.server.WaitForRequests(1));
    Engine::AppsFlyerClient::Instance().Start();
    Engine::AppsFlyerClient::Instance().SendEvent("INSTALL_PARAMETERS_RECEIVED", {});
    ASSERT_TRUE(appsFlyer.WaitForTaken(2));
    // The fetch goes on its own lane and may come a moment after the events.
    ASSERT_TRUE(appsFlyer.server.WaitFor([&](const auto&) { return appsFlyer.ConversionFetches() == 1; }));
    EXPECT_EQ(amplitude.server.Answered(), 0u) << "Amplitude is still answering";
    amplitude.server.Release();
    ASSERT_TRUE(amplitude.WaitForTaken(1));
}

// Firebase gets events it counts: valid names, a session and engagement time.
TEST_F(ServiceDeliveryTest, FirebaseEventsAreValidMeasurementProtocolEvents) {
    Launch();
    Engine::FirebaseClient& client = Engine::FirebaseClient::Instance();
    client.StartSession(1709632800000);
    client.LogEvent("LAUNCH_SESSION_STARTED", {{"session_during_day", 1.0}});
    client.LogEvent("game_level_completed", {{"win", std::string("True")}});
    outbox->SendNow(Engine::FirebaseClient::kServiceName);
    ASSERT_TRUE(firebase.WaitForTaken(2));
    EXPECT_EQ(firebase.Taken(), (std::vector<std::string>{"LAUNCH_SESSION_STARTED", "game_level_completed"}));
    EXPECT_TRUE(firebase.Broken().empty()) << firebase.Broken()[0];
}

// At quit the outbox gets its time to deliver; what the service has not taken
// stays in the file and goes out at the next launch, once.
TEST_F(ServiceDeliveryTest, WhatQuitLeavesGoesOutOnceAtTheNextLaunch) {
    amplitude.Script({{503, "too late", {}}}); // the answer the cut-off request would have had
    amplitude.server.Hold();
    Launch();
    LogAmplitude({"e0", "e1"});
    Engine::AppsFlyerClient::Instance().Start();
    ASSERT_TRUE(appsFlyer.WaitForTaken(1));
    ASSERT_TRUE(amplitude.server.WaitForRequests(1));
    outbox->Shutdown(150ms);
    EXPECT_EQ(outbox->Stats().waiting, 2u);
    amplitude.server.Release();

    Launch();
    ASSERT_TRUE(amplitude.WaitForTaken(2));
    ASSERT_TRUE(outbox->WaitUntilIdle());
    EXPECT_EQ(amplitude.Taken(), (std::vector<std::string>{"e0", "e1"}));
    EXPECT_EQ(amplitude.Duplicates(), 0u);
    EXPECT_EQ(appsFlyer.Taken(), std::vector<std::string>{"first_open"}) << "nothing delivered is sent twice";
    EXPECT_EQ(appsFlyer.Duplicates(), 0u);
}

} // namespace
} // namespace AnalyticsTesting
