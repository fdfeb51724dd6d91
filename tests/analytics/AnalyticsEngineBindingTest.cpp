// The module on the engine's own clients: advertising id, device id, keys from the data folder's
// service configuration, Facebook's switches and Firebase's dependency status.
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "engine/services/AdvertisingId.h"
#include "engine/services/AmplitudeClient.h"
#include "engine/services/AppsFlyerClient.h"
#include "engine/services/DeviceInfo.h"
#include "engine/services/FacebookClient.h"
#include "engine/services/FirebaseClient.h"
#include "tests/analytics/AnalyticsTestSupport.h"

using namespace AnalyticsTesting;

namespace {

// Starts the whole module on the engine's service clients instead of the recorder and checks that
// ids, keys and switches arrive there. The clients are shared instances, so they are reset before
// and after each test to keep state from leaking into the next one. The advertising id is answered
// from another thread, after which frames are stepped until the module reports itself initialized.
class AnalyticsEngineBindingTest : public AnalyticsTest {
protected:
    AnalyticsEngineBindingTest() {
        AnalyticsServices::Reset();
        ResetClients();
    }
    ~AnalyticsEngineBindingTest() override {
        // The world goes first, so that the module is gone before the queued main-thread work and
        // the services it uses are taken away.
        world.reset();
        Engine::MainThread::Clear();
        // The test's provider captures a local variable by reference; left in place, it would
        // write through a dangling reference on the next request.
        Engine::AdvertisingId::SetProvider({});
        ResetClients();
    }
    static void ResetClients() {
        Engine::AmplitudeClient::ResetForTests();
        Engine::AppsFlyerClient::ResetForTests();
        Engine::FirebaseClient::ResetForTests();
        Engine::FacebookClient::ResetForTests();
    }
};

TEST_F(AnalyticsEngineBindingTest, StartsOnTheEngineClients) {
    // Written before StartModule, because the keys are read while the module starts. The Amplitude
    // key is a distinctive text that the log is searched for at the end.
    std::ofstream(dir / "analytics-config.json") << R"({"facebookAppId":"fb-123","amplitudeApiKey":"amp-secret"})";
    Engine::AdvertisingId::Callback answer;
    Engine::AdvertisingId::SetProvider([&answer](Engine::AdvertisingId::Callback a) { answer = std::move(a); });
    StartModule();
    // The request was made during StartModule, but the provider only stored the callback, so the
    // module is still waiting at this point.
    ASSERT_TRUE(answer);
    std::thread([&answer] { answer("AD-1", true, ""); }).join(); // the platform answers on a thread of its own
    ASSERT_TRUE(driver.RunUntil([] { return AnalyticsModule::isInitialized(); }, 3));
    EXPECT_EQ(AnalyticsModule::GetUserData("idfa_gaid"), AnalyticsValue("AD-1"));
    EXPECT_EQ(AnalyticsModule::GetUserData("uuid"), AnalyticsValue(Engine::DeviceInfo::Load(dir.Path()).deviceUniqueIdentifier));
    EXPECT_EQ(AnalyticsModule::GetUserData("appsflyer_id"), AnalyticsValue(Engine::AppsFlyerClient::Instance().GetAppsFlyerId()));

    const Engine::FacebookClient& facebook = Engine::FacebookClient::Instance();
    EXPECT_TRUE(facebook.AdvertiserIDCollectionEnabled());
    EXPECT_TRUE(facebook.AutoLogAppEventsEnabled());
    EXPECT_TRUE(facebook.IsInitialized());
    EXPECT_EQ(facebook.AppId(), "fb-123");
    EXPECT_EQ(facebook.Options().javascriptSdkLocale, "en_US");
    EXPECT_TRUE(Engine::AmplitudeClient::Instance().IsInitialized());

    // The unattached Firebase client answers with a named failure, on the main thread.
    for (int frame = 0; frame < 100 && !Logged(Engine::LogLevel::Error, "Could not resolve"); ++frame) {
        // Real time has to pass for the client's answer, not just frames. The loop ends as soon as
        // the line is logged and gives up after 100 rounds, at least 200 ms.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        driver.Step();
    }
    EXPECT_TRUE(Logged(Engine::LogLevel::Error, "Could not resolve all Firebase dependencies: UnavailableOther"));
    for (const auto& [level, line] : logLines) EXPECT_EQ(line.find("amp-secret"), std::string::npos) << line;
}

} // namespace
