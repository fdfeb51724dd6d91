/*
 * Builds the settings object from a JSON asset and then lays the run's service keys over it. Load
 * does both steps, while Read handles only the JSON and never looks at the service configuration.
 * A tracker entry with an unregistered type ends the read with an exception, so no partly filled
 * object is returned. IsValid is a separate check that neither of them calls.
 */
#include "analytics/AnalyticsModuleSettings.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "analytics/AnalyticsServices.h"
#include "analytics/ServiceKeys.h"
#include "analytics/TextChecks.h"
#include "analytics/TrackerAssets.h"
#include "engine/AssetError.h"
#include "engine/AssetReader.h"
#include "engine/Assets.h"

namespace QuillonModules::Analytics {

namespace {
// An absent field keeps the member's default, while a field that is present but empty overwrites
// it.
void ReadOptionalText(const Engine::AssetReader& r, std::string_view field, std::string& into) {
    if (r.Has(field)) into = r.String(field);
}

void TakeIfGiven(const std::string& configured, std::string& field) {
    if (!configured.empty()) field = configured;
}
} // namespace

std::shared_ptr<AnalyticsModuleSettings> AnalyticsModuleSettings::Load() {
    if (!Engine::Assets::Exists(SETTINGS_RESOURCE_PATH)) return nullptr;
    const nlohmann::ordered_json json = Engine::Assets::LoadJson(SETTINGS_RESOURCE_PATH);
    std::shared_ptr<AnalyticsModuleSettings> settings =
        Read(Engine::Assets::PathOf(SETTINGS_RESOURCE_PATH).string(), json);
    // Runs after the read so that a configured key wins: asset "A" with configured "B" gives "B",
    // and with nothing configured stays "A".
    settings->ApplyServiceKeys(AnalyticsServices::Platform().Keys());
    return settings;
}

std::shared_ptr<AnalyticsModuleSettings> AnalyticsModuleSettings::Read(const std::string& file,
                                                                       const nlohmann::ordered_json& json) {
    const Engine::AssetReader r(file, json);
    auto s = std::make_shared<AnalyticsModuleSettings>();
    // The switches are read without a Has test, unlike the key texts, which the asset may leave
    // out.
    s->bypassConversionDataOnEditor = r.Bool("bypassConversionDataOnEditor");
    ReadOptionalText(r, "amplitudeApiKey", s->amplitudeApiKey);
    s->enableAmplitudeLogs = r.Bool("enableAmplitudeLogs");
    s->trackCarrier = r.Bool("trackCarrier");
    s->trackAdvertisingId = r.Bool("trackAdvertisingId");
    s->trackCity = r.Bool("trackCity");
    s->trackIPAddress = r.Bool("trackIPAddress");
    s->trackIDFV = r.Bool("trackIDFV");
    s->trackIDFA = r.Bool("trackIDFA");
    s->trackCountry = r.Bool("trackCountry");
    ReadOptionalText(r, "appsflyerApiKey", s->appsflyerApiKey);
    ReadOptionalText(r, "appleAppId", s->appleAppId);
    s->enableReadPhoneState = r.Bool("enableReadPhoneState");
    s->enableAppsFlyerLogs = r.Bool("enableAppsFlyerLogs");
    s->enableFacebook = r.Bool("enableFacebook");
    ReadOptionalText(r, "facebookAppId", s->facebookAppId);
    s->enableFirebaseAndroid = r.Bool("enableFirebaseAndroid");
    s->enableFirebaseIOS = r.Bool("enableFirebaseIOS");

    const std::vector<Engine::AssetReader> trackers = r.Objects("trackers");
    for (std::size_t i = 0; i < trackers.size(); ++i) {
        const std::string name = trackers[i].String("name");
        const std::string type = trackers[i].String("type");
        trackers[i].RefuseUnknownFields();
        // The index counts from zero, so an error in the second entry names "trackers[1].type".
        const std::string field = "trackers[" + std::to_string(i) + "].type";
        // Tested before Get so that an unknown type gets its own message about what was expected.
        if (!TrackerAssets::IsTypeRegistered(type))
            throw Engine::AssetError(file, field, nlohmann::json(type).dump(), "a registered tracker type");
        // A refusal by Get is turned into an AssetError that names the file and field; other
        // exception types pass through unchanged.
        try {
            s->trackers.push_back(TrackerAssets::Get(name, type));
        } catch (const std::invalid_argument& e) {
            throw Engine::AssetError(file, field, nlohmann::json(type).dump(), e.what());
        }
    }
    // Given no list of known names, so it runs after every field has been asked for; read a new
    // setting above this line.
    r.RefuseUnknownFields();
    return s;
}

// Two names differ between the sides: appsflyerDevKey fills appsflyerApiKey, and appsflyerAppId
// fills appleAppId.
void AnalyticsModuleSettings::ApplyServiceKeys(const ServiceKeys& keys) {
    TakeIfGiven(keys.amplitudeApiKey, amplitudeApiKey);
    TakeIfGiven(keys.appsflyerDevKey, appsflyerApiKey);
    TakeIfGiven(keys.appsflyerAppId, appleAppId);
    TakeIfGiven(keys.facebookAppId, facebookAppId);
}

// The caller's pointer is aimed at a list inside this object: it lasts as long as the settings do,
// and the next call rewrites its contents. It is set on success too, then pointing to an empty
// list.
bool AnalyticsModuleSettings::IsValid(const std::vector<std::string>*& errors) {
    m_errors.clear();
    if (TextChecks::IsBlank(amplitudeApiKey)) m_errors.emplace_back("Invalid Amplitude key.");
    if (TextChecks::IsBlank(appsflyerApiKey)) m_errors.emplace_back("Invalid Appsflyer key.");
    if (TextChecks::IsBlank(appleAppId)) m_errors.emplace_back("Invalid Apple App Id.");
    // The Facebook id matters only while Facebook is on; with it off, a blank id still passes.
    if (enableFacebook && TextChecks::IsBlank(facebookAppId)) m_errors.emplace_back("Invalid Facebook App Id.");
    errors = &m_errors;
    return m_errors.empty();
}

bool AnalyticsModuleSettings::CheckFileExists(std::string_view) { return true; }

} // namespace QuillonModules::Analytics
