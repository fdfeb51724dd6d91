#pragma once
// Base fixture of the service client tests: a loopback server that every
// service's address points at, keys in the configuration, a temporary data
// folder, an outbox on a clock the test moves, captured log lines, and fresh
// default client instances before and after each test.
#include <memory>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/MainThread.h"
#include "engine/net/Outbox.h"
#include "engine/services/AdvertisingId.h"
#include "engine/services/AmplitudeClient.h"
#include "engine/services/AppsFlyerClient.h"
#include "engine/services/DeviceInfo.h"
#include "engine/services/FacebookClient.h"
#include "engine/services/FirebaseClient.h"
#include "engine/services/ServiceConfig.h"
#include "tests/engine/net/LoopbackServer.h"
#include "tests/engine/net/NetTestSupport.h"
#include "tests/support/TempDir.h"

namespace TestSupport {

class ServiceFixture : public testing::Test {
protected:
    ServiceFixture()
    {
        ResetClients();
        device = Engine::DeviceInfo::Load(dir.Path());
        config.amplitudeApiKey = "amp-key-5f0e2a91";
        config.appsflyerDevKey = "af-devkey-77c1b3";
        config.appsflyerAppId = "af-appid-id123456";
        config.firebaseAppId = "1:1234:android:fbappid99";
        config.firebaseApiSecret = "fb-secret-Qw3rTy";
        config.facebookAppId = "fb-app-424242";
        config.amplitudeUrl = config.appsflyerEventsUrl = config.appsflyerConversionUrl = config.firebaseUrl = server.BaseUrl();
    }
    ~ServiceFixture() override
    {
        outbox.reset();
        ResetClients();
    }
    static void ResetClients()
    {
        Engine::AmplitudeClient::ResetForTests();
        Engine::AppsFlyerClient::ResetForTests();
        Engine::FirebaseClient::ResetForTests();
        Engine::FacebookClient::ResetForTests();
        Engine::AdvertisingId::SetProvider({});
        Engine::MainThread::Clear();
    }

    Engine::OutboxOptions Options()
    {
        Engine::OutboxOptions options;
        options.now = clock.Function();
        options.random = [] { return 0.5; };
        return options;
    }
    // A new outbox on the same file, as the next start would open it.
    Engine::Outbox& OpenOutbox()
    {
        outbox.reset();
        outbox = std::make_unique<Engine::Outbox>(dir / "analytics.db", Options());
        return *outbox;
    }
    // The JSON bodies of the requests to a path.
    std::vector<nlohmann::json> Bodies(const std::string& path) const
    {
        std::vector<nlohmann::json> bodies;
        for (const auto& request : server.Requests())
            if (request.path == path) bodies.push_back(nlohmann::json::parse(request.body, nullptr, false));
        return bodies;
    }
    std::size_t CountOf(const std::string& path) const { return Bodies(path).size(); }
    bool WaitForCount(const std::string& path, std::size_t count)
    {
        return server.WaitFor([&](const auto&) { return CountOf(path) >= count; });
    }

    TempDir dir;
    LogCapture log;
    FakeClock clock;
    LoopbackServer server;
    Engine::DeviceInfo device;
    Engine::ServiceConfig config;
    std::unique_ptr<Engine::Outbox> outbox;
};

} // namespace TestSupport
