// What the endpoint adapters hand to each service.
#include <gtest/gtest.h>

#include "analytics/AmplitudeAdapter.h"
#include "analytics/AnalyticsModuleSettings.h"
#include "analytics/AppsFlyerAdapter.h"
#include "analytics/FacebookAdapter.h"
#include "analytics/FirebaseAdapter.h"
#include "tests/analytics/AnalyticsTestSupport.h"

using namespace AnalyticsTesting;
using Engine::LogLevel;

namespace {

// Checks what each adapter sends on to its analytics service, using a fake that records calls and
// events in the order they arrive. Each test builds its own adapter, passes it the shared
// settings, sometimes after changing them, and compares the recorded calls, converted values and
// log lines with exact expectations. Order matters throughout: Amplitude drops what comes before
// Initialize, while Firebase holds events until its dependency check is answered.
class AdapterTest : public AnalyticsTest {
protected:
    AnalyticsModuleSettings settings;
};

TEST_F(AdapterTest, AmplitudeGetsInvertedTrackingOptionsAndACustomUserIdOnlyWhenGiven) {
    settings.amplitudeApiKey = "amp-key";
    AmplitudeAdapter amplitude;
    amplitude.Initialize(settings, std::nullopt);
    // The settings say what may be tracked and the service is told what to disable, so each flag
    // arrives negated. With the settings left at their defaults only the carrier is disabled. The
    // vector comparison also pins the order of the options.
    EXPECT_EQ(fake.trackingOptions,
              (std::vector<std::pair<std::string, bool>>{{"disableCity", false}, {"disableIPAddress", false},
                                                         {"disableIDFV", false}, {"disableIDFA", false},
                                                         {"disableCountry", false}, {"disableCarrier", true},
                                                         {"disableADID", false}}));
    // Logging is set before Init and the options after it. The list is complete, so a missing user
    // id makes no call at all.
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"amplitude.SetLogging off", "amplitude.Init amp-key",
                                                    "amplitude.SetTrackingOptions"}));
    // An empty id counts as no id, so the service is not given a blank user.
    amplitude.Initialize(settings, std::string(""));
    EXPECT_EQ(fake.Count("amplitude.SetUserId "), 0);
    amplitude.Initialize(settings, std::string("player-7"));
    EXPECT_EQ(fake.Count("amplitude.SetUserId player-7"), 1);
    EXPECT_FALSE(Logged(LogLevel::Debug, "amp-key")); // keys never reach the log
}

TEST_F(AdapterTest, AmplitudeEventsReplaceAllUserProperties) {
    AmplitudeAdapter amplitude;
    amplitude.TrackEvent("too_early", {}, {});
    EXPECT_TRUE(Logged(LogLevel::Warning, "Amplitude is not initialized; dropped event 'too_early'"));
    amplitude.Initialize(settings, std::nullopt);
    amplitude.TrackEvent("first", AnalyticsDictionary{{"n", int64_t{5}}}, AnalyticsDictionary{{"stale", true}});
    amplitude.TrackEvent("second", {}, AnalyticsDictionary{{"fresh", 1.5}, {"gone", nullptr}});
    // Index 0 is "first", which shows that the event sent before Initialize was dropped and not
    // kept for later.
    EXPECT_EQ(fake.amplitudeEvents[0].properties, (nlohmann::ordered_json{{"n", 5}}));
    // "stale" from the first event is gone, because each event's user properties replace the
    // earlier set. A null value stays in as JSON null.
    EXPECT_EQ(fake.amplitudeEvents[1].userProperties, (nlohmann::ordered_json{{"fresh", 1.5}, {"gone", nullptr}}));
    // An event without data carries an empty object, not JSON null.
    EXPECT_EQ(fake.amplitudeEvents[1].properties, nlohmann::ordered_json::object());
}

TEST_F(AdapterTest, FirebaseParametersAreNumbersWhereTheTextReadsAsOne) {
    FirebaseAdapter firebase;
    const AnalyticsDictionary data{{"level name", int32_t{3}}, {"word", "meadow"}, {"nothing", nullptr},
                                   {"won", true}, {"money", "1,234.5"}};
    // The space in "level name" becomes an underscore, and the integer 3 becomes the double 3.0. A
    // bool stays text, null turns into a marker text, and "1,234.5" loses its comma and is sent as
    // 1234.5.
    const std::vector<FirebaseParameter> expected{{"level_name", 3.0},
                                                  {"word", std::string("meadow")},
                                                  {"nothing", std::string("__ANALYTICS_MODULE_NULL_VALUE")},
                                                  {"won", std::string("True")},
                                                  {"money", 1234.5}};
    EXPECT_EQ(firebase.ConvertEventData_Firebase(&data), expected);
    EXPECT_TRUE(firebase.ConvertEventData_Firebase(nullptr).empty());

    struct Case {
        const char* text;
        std::optional<double> number;
    };
    // Outer spaces, a sign, an exponent, grouping commas and a point at either end are accepted.
    // The whole text must read as a number: "12abc" is refused, not cut to 12, and so are a
    // leading comma, hex and NaN.
    const Case cases[] = {{" -3 ", -3.0}, {"+2e3", 2000.0}, {".5", 0.5}, {"5.", 5.0},  {"1,000,000", 1e6},
                          {"1e", std::nullopt}, {",5", std::nullopt}, {"", std::nullopt}, {"-", std::nullopt},
                          {"12abc", std::nullopt}, {"0x10", std::nullopt}, {"NaN", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(FirebaseAdapter::ReadNumber(c.text), c.number) << c.text;
}

TEST_F(AdapterTest, FirebaseEventsWaitForTheDependencyCheck) {
    FirebaseAdapter firebase;
    firebase.Initialize(settings);
    // Initialize only starts the check, so these three wait in the adapter's own queue.
    for (const char* name : {"one", "two", "three"}) firebase.TrackEvent(name, AnalyticsDictionary{{"n", 1}});
    EXPECT_TRUE(fake.firebaseEvents.empty());
    EXPECT_EQ(firebase.EventsToTrack().size(), 3u);
    // A good answer sends the queue in its original order, so "three" is at index 2. Later events
    // go straight through.
    fake.AnswerDependencyCheck(true, "Available");
    ASSERT_EQ(fake.firebaseEvents.size(), 3u);
    EXPECT_EQ(fake.firebaseEvents[2].name, "three");
    EXPECT_GT(LineIndex("Initialize Firebase"), -1);
    EXPECT_TRUE(Logged(LogLevel::Debug, "Firebase dependencies OK"));
    firebase.TrackEvent("four", AnalyticsDictionary{});
    EXPECT_EQ(fake.firebaseEvents.back().name, "four");
    EXPECT_TRUE(fake.firebaseEvents.back().parameters.empty());

    FirebaseAdapter failing;
    failing.Initialize(settings);
    failing.TrackEvent("cached", AnalyticsDictionary{});
    fake.AnswerDependencyCheck(false, "UnavailableMissing");
    failing.TrackEvent("later", AnalyticsDictionary{});
    // Still the three queued events plus "four": after a failed check neither the cached event nor
    // the later one is sent.
    EXPECT_EQ(fake.firebaseEvents.size(), 4u);
    EXPECT_TRUE(Logged(LogLevel::Info, "Could not resolve all Firebase dependencies: UnavailableMissing"));
    // The result is static, not held per adapter: it reads false here although the first adapter
    // was told yes.
    EXPECT_EQ(FirebaseAdapter::HasDependenciesOk(), false);
}

TEST_F(AdapterTest, DisabledFirebaseDropsEventsWithAWarning) {
    settings.enableFirebaseAndroid = false;
    FirebaseAdapter firebase;
    firebase.Initialize(settings);
    EXPECT_TRUE(Logged(LogLevel::Debug, "Skipping Firebase Initialization"));
    firebase.TrackEvent("ignored", AnalyticsDictionary{});
    EXPECT_TRUE(Logged(LogLevel::Warning, "Trying to log events to Firebase, but Firebase is disabled! :: Event: ignored"));
    // When disabled, the adapter never asks for the check, and the event is dropped with a warning
    // instead of queued.
    EXPECT_FALSE(fake.pendingDependencyCheck.has_value());
    EXPECT_TRUE(fake.firebaseEvents.empty());
}

TEST_F(AdapterTest, AppsFlyerValuesAreTextsAndNullIsEmpty) {
    AppsFlyerAdapter appsFlyer;
    const AnalyticsDictionary data{{"won", true}, {"none", nullptr}, {"score", int64_t{-12}}};
    // Every value becomes text, and null becomes an empty string here, unlike Firebase's marker.
    EXPECT_EQ(appsFlyer.ConvertEventData_AppsFlyer(&data),
              (AppsFlyerAdapter::TextMap{{"won", "True"}, {"none", ""}, {"score", "-12"}}));
    EXPECT_TRUE(appsFlyer.ConvertEventData_AppsFlyer(nullptr).empty());
}

TEST_F(AdapterTest, FacebookIsOnlyInitialisedWhenEnabled) {
    settings.facebookAppId = "fb-app";
    FacebookAdapter facebook;
    facebook.SetCollectAdvertiserID(true);
    facebook.Initialize(settings);
    // The advertiser choice made before Initialize comes first in the record, ahead of Init.
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"facebook.AdvertiserIDCollection on", "facebook.AutoLogAppEvents on",
                                                    "facebook.Init fb-app en_US"}));
    settings.enableFacebook = false;
    // Cleared so that the next comparison sees only the calls made while Facebook is disabled.
    fake.calls.clear();
    facebook.Initialize(settings);
    facebook.SetCollectAdvertiserID(false);
    // Disabling skips automatic event logging and Init, but the advertiser choice still reaches
    // the service.
    EXPECT_EQ(fake.calls, std::vector<std::string>{"facebook.AdvertiserIDCollection off"});
    EXPECT_TRUE(Logged(LogLevel::Debug, "Skipping Facebook Initialization"));
}

} // namespace
