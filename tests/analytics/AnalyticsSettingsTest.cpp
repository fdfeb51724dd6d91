// The analytics settings asset: validity check, strict loading, and keys from the run's configuration.
#include <gtest/gtest.h>

#include "analytics/AScriptableTracker.h"
#include "analytics/AnalyticsModuleSettings.h"
#include "engine/AssetError.h"
#include "tests/analytics/AnalyticsTestSupport.h"

using namespace AnalyticsTesting;

namespace {

// Checks which settings count as complete, what loading the asset yields and which source of a key
// wins. The validity rules are tried on a plain settings object; the other tests go through Load,
// on the shipped asset or on variants written for the case. A key from the service configuration
// replaces the asset's value unless it is empty. A malformed field throws an AssetError naming it,
// whereas a missing asset gives a null pointer.
class AnalyticsSettingsTest : public AnalyticsTest {};

TEST_F(AnalyticsSettingsTest, ValidityListsEveryMissingKeyInOrder) {
    AnalyticsModuleSettings settings;
    // IsValid points this at its own error list, so the caller neither provides nor frees one.
    const std::vector<std::string>* errors = nullptr;
    // No key ships with the game, so a fresh asset misses all four.
    EXPECT_FALSE(settings.IsValid(errors));
    EXPECT_EQ(*errors, (std::vector<std::string>{"Invalid Amplitude key.", "Invalid Appsflyer key.",
                                                 "Invalid Apple App Id.", "Invalid Facebook App Id."}));
    const std::vector<std::string>* again = nullptr;
    // Blanks alone count as a missing key. With Facebook disabled its app id is not required, so
    // of the four errors just Amplitude and Apple remain.
    settings.amplitudeApiKey = "   ";
    settings.appsflyerApiKey = "dev-key";
    settings.enableFacebook = false;
    EXPECT_FALSE(settings.IsValid(again));
    // Because the list is shared, `errors` now shows the second result too; a caller that wants to
    // keep a result has to copy it.
    EXPECT_EQ(again, errors); // the same list object every time
    EXPECT_EQ(*again, (std::vector<std::string>{"Invalid Amplitude key.", "Invalid Apple App Id."}));
    settings.amplitudeApiKey = "amp";
    settings.appleAppId = "id123";
    EXPECT_TRUE(settings.IsValid(again));
    EXPECT_TRUE(again->empty());
    EXPECT_TRUE(AnalyticsModuleSettings::CheckFileExists("anything"));
}

TEST_F(AnalyticsSettingsTest, ShippedAssetListsBothTrackersAndHoldsNoKeys) {
    // Switches from the test's own asset folder to the one in the source tree.
    Engine::Assets::SetRoot(SCRUMBLE_SOURCE_ASSETS);
    const auto settings = AnalyticsModuleSettings::Load();
    ASSERT_TRUE(settings);
    ASSERT_EQ(settings->trackers.size(), 2u);
    EXPECT_EQ(settings->trackers[0]->name(), "AnalyticsModuleTracker");
    EXPECT_TRUE(dynamic_cast<GameAnalyticsTracker*>(settings->trackers[1].get()));
    EXPECT_TRUE(settings->amplitudeApiKey.empty());
    EXPECT_TRUE(settings->appsflyerApiKey.empty());
    EXPECT_TRUE(settings->facebookAppId.empty());
    EXPECT_TRUE(settings->appleAppId.empty());
    // The loaded fields would also be empty if a key were present but blank, so the raw JSON is
    // checked for the names themselves.
    const nlohmann::ordered_json raw = Engine::Assets::LoadJson("Analytics/Settings");
    for (const char* key : {"amplitudeApiKey", "appsflyerApiKey", "facebookAppId", "appleAppId"})
        EXPECT_FALSE(raw.contains(key)) << key;
    // Loading twice refers to the same tracker assets.
    EXPECT_EQ(AnalyticsModuleSettings::Load()->trackers[1], settings->trackers[1]);
}

TEST_F(AnalyticsSettingsTest, KeysComeFromTheServiceConfiguration) {
    // The order is Amplitude, AppsFlyer, Apple, Facebook, as the checks below show.
    fake.keys = {"amp-key", "af-dev-key", "id1234", "fb-app"};
    const auto settings = AnalyticsModuleSettings::Load();
    EXPECT_EQ(settings->amplitudeApiKey, "amp-key");
    EXPECT_EQ(settings->appsflyerApiKey, "af-dev-key");
    EXPECT_EQ(settings->appleAppId, "id1234");
    EXPECT_EQ(settings->facebookAppId, "fb-app");
    // An empty configured key leaves what the asset gives.
    WriteSettings({{"AnalyticsModuleTracker", "AnalyticsModuleTracker"}}, {{"facebookAppId", "asset-fb"}});
    fake.keys = {};
    EXPECT_EQ(AnalyticsModuleSettings::Load()->facebookAppId, "asset-fb");
}

TEST_F(AnalyticsSettingsTest, MalformedAssetsNameTheField) {
    // The first entry is valid on purpose: the error has to name index 1, the position of the bad
    // one.
    WriteSettings({{"AnalyticsModuleTracker", "AnalyticsModuleTracker"}, {"Mystery", "MysteryTracker"}});
    try {
        AnalyticsModuleSettings::Load();
        // Without this line a load that wrongly succeeds would skip the catch block and the test
        // would pass.
        FAIL() << "an unknown tracker type must not load";
    } catch (const Engine::AssetError& e) {
        EXPECT_EQ(e.field, "trackers[1].type");
    }
    WriteSettings({{"AnalyticsModuleTracker", "AnalyticsModuleTracker"}}, {{"trackCity", "yes"}});
    try {
        AnalyticsModuleSettings::Load();
        FAIL() << "a text where a switch belongs must not load";
    } catch (const Engine::AssetError& e) {
        EXPECT_EQ(e.field, "trackCity");
    }
    // A missing asset is not treated as malformed: Load returns null and does not throw, so
    // callers have to check the pointer.
    std::filesystem::remove(dir / "assets" / "Analytics" / "Settings.json");
    EXPECT_EQ(AnalyticsModuleSettings::Load(), nullptr);
}

} // namespace
