// Keys, ids and secrets reach only the services: never a log line (whatever
// goes wrong, and with every logging switch on), never a logged address, and
// never a file of ours.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/engine/services/ServiceFixture.h"

namespace Engine {
namespace {

using namespace std::chrono_literals;
using TestSupport::LoopbackServer;

// Accepts the conversion results and ignores them; this test looks only at log lines and files.
struct NoReceiver : IAppsFlyerConversionReceiver {
    void OnConversionDataSuccess(const std::string&) override {}
    void OnConversionDataFail(const std::string&) override {}
};

class ServiceSecretsTest : public TestSupport::ServiceFixture {
protected:
    // The values that are searched for. A key added to the configuration has to be added here too,
    // or the test does not look for it.
    std::vector<std::string> Secrets() const
    {
        return {config.amplitudeApiKey, config.appsflyerDevKey, config.appsflyerAppId,
                config.firebaseAppId,   config.firebaseApiSecret, config.facebookAppId};
    }
};

TEST_F(ServiceSecretsTest, NoKeyReachesALogLineOrAFile)
{
    // A service that is down and quotes the keys back in its errors (all of
    // those that travel; Facebook's app id never leaves the game).
    std::atomic<bool> failing{true};
    // The error body repeats the keys, so logging a server's answer word for word would be caught.
    std::string quoted = "invalid credentials:";
    for (const std::string& secret : Secrets())
        if (secret != config.facebookAppId) quoted += " " + secret;
    server.Handle([&](const LoopbackServer::Request&) {
        return failing ? LoopbackServer::Answer{500, quoted, {}} : LoopbackServer::Answer{200, "{}", {}};
    });

    // Broken on purpose right after the key, where a parser message that quotes its surroundings
    // would include it.
    ServiceConfig::Parse("{\"amplitudeApiKey\":\"" + config.amplitudeApiKey + "\" oops", "broken.json");
    Outbox& box = OpenOutbox();
    NoReceiver receiver;
    AmplitudeClient& amplitude = AmplitudeClient::Instance();
    amplitude.SetLogging(true);
    amplitude.Attach(box, config, device);
    amplitude.Init("");
    AppsFlyerClient& appsflyer = AppsFlyerClient::Instance();
    appsflyer.SetDebug(true);
    appsflyer.Attach(box, config, device);
    appsflyer.SetConversionRetry(2, 0ms);
    appsflyer.Init("", "", &receiver);
    FirebaseClient& firebase = FirebaseClient::Instance();
    firebase.Attach(box, config, device);
    FacebookClient::Instance().Init(config.facebookAppId, {});

    // Gives each sending client something to send, then moves the clock an hour so that waiting
    // and retried requests come due. An ASSERT that fails in here leaves only the lambda, not the
    // whole test.
    auto round = [&] {
        amplitude.LogEvent("e", {{"k", "v"}});
        amplitude.UploadEvents();
        appsflyer.Start();
        appsflyer.SendEvent("e", {{"k", "v"}});
        firebase.LogEvent("e", {{"k", std::string("v")}});
        clock.Advance(1h);
        box.Poke();
        ASSERT_TRUE(box.WaitUntilIdle());
        TestSupport::PumpMainThreadUntil([] { return false; }, 10ms);
    };
    round();
    // Makes sure that requests really reached the failing server before the next round.
    ASSERT_TRUE(server.WaitFor([&](const auto& requests) { return requests.size() >= 4; }));
    round();
    // Two rounds meet errors; from here the server accepts, so the outbox can empty and the
    // successful path is logged as well.
    failing = false;
    round();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return box.Stats().waiting == 0; }));
    // Closes the outbox before its file is read below.
    box.Shutdown();

    // These two checks keep the search below from passing on an empty log: the failures must be
    // there, with the address parameters replaced.
    ASSERT_TRUE(log.Has(LogLevel::Warning, "not delivered")) << "the failures were logged";
    ASSERT_TRUE(log.Has(LogLevel::Warning, "/mp/collect?firebase_app_id=<redacted>&api_secret=<redacted>"));
    for (const auto& [level, line] : log.Lines())
        for (const std::string& secret : Secrets()) EXPECT_EQ(line.find(secret), std::string::npos) << line;

    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        // Read as raw bytes, so a key inside the database file is found just as in a text file.
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        for (const std::string& secret : Secrets())
            EXPECT_EQ(bytes.str().find(secret), std::string::npos) << entry.path().filename() << " holds " << secret;
    }
}

} // namespace
} // namespace Engine
