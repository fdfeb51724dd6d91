/*
 * Checks that settings made on the shared Facebook client before a refused Init are still there
 * after a later Init succeeds. The instance outlives a single test, so it is reset at both ends.
 */
#include "engine/services/FacebookClient.h"

#include <gtest/gtest.h>

#include "tests/engine/net/NetTestSupport.h"

namespace Engine {
namespace {

TEST(FacebookClientTest, KeepsItsSettingsAndNeedsAnAppId)
{
    TestSupport::LogCapture log;
    FacebookClient::ResetForTests();
    FacebookClient& client = FacebookClient::Instance();
    client.SetAdvertiserIDCollectionEnabled(true); // start-up sets this before Init
    client.Init("", FacebookInitOptions{});
    EXPECT_FALSE(client.IsInitialized());
    EXPECT_TRUE(log.Has(LogLevel::Info, "no app id"));

    client.SetAutoLogAppEventsEnabled(true);
    FacebookInitOptions options;
    options.javascriptSdkLocale = "en_US";
    // A second Init on the same instance must work, so the refusal above may not leave the client
    // locked.
    client.Init("fb-app-424242", options);
    EXPECT_TRUE(client.IsInitialized());
    EXPECT_TRUE(client.AutoLogAppEventsEnabled());
    EXPECT_TRUE(client.AdvertiserIDCollectionEnabled());
    EXPECT_EQ(client.AppId(), "fb-app-424242");
    EXPECT_EQ(client.Options().javascriptSdkLocale, "en_US");
    FacebookClient::ResetForTests();
}

} // namespace
} // namespace Engine
