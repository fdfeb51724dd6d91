#pragma once
// ---------------------------------------------------------------------------
// AnalyticsModuleSettings: the tuning asset "Analytics/Settings" that
// configures the analytics module — which services are on, Amplitude's
// tracking options, the client libraries' log switches and the trackers.
//
// The shipped asset holds no keys or ids of the services: those are secrets
// of a deployment, not of the source tree. Load reads the asset and then
// fills the key fields from the service configuration of the run (see
// ServiceKeys); a key given in neither place stays empty and reaches the
// client unchanged (the running module checks nothing; IsValid is for
// tooling). Keys are never written to a log line.
//
// The tracker entries name shared tracker assets (TrackerAssets), so every
// holder of a tracker — the module and the game — refers to one object.
// ---------------------------------------------------------------------------
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace QuillonModules::Analytics {

class AScriptableTracker;
struct ServiceKeys;

class AnalyticsModuleSettings {
public:
    static constexpr std::string_view SETTINGS_RESOURCE_PATH = "Analytics/Settings";
    static constexpr std::string_view SETTINGS_FOLDER_PATH = "Assets/Resources/Analytics/";
    static constexpr std::string_view SETTINGS_FULL_PATH = "Assets/Resources/Analytics//Settings";

    bool bypassConversionDataOnEditor = true;
    std::string amplitudeApiKey;
    bool enableAmplitudeLogs = false;
    bool trackCarrier = false;
    bool trackAdvertisingId = true;
    bool trackCity = true;
    bool trackIPAddress = true;
    bool trackIDFV = true;
    bool trackIDFA = true;
    bool trackCountry = true;
    // The AppsFlyer developer key; empty until the service configuration gives it.
    std::string appsflyerApiKey;
    // The app's id as AppsFlyer knows it (Apple's number for the store build).
    std::string appleAppId;
    bool enableReadPhoneState = false;
    bool enableAppsFlyerLogs = false;
    bool enableFacebook = true;
    std::string facebookAppId;
    bool enableFirebaseAndroid = true;
    bool enableFirebaseIOS = true;
    std::vector<std::shared_ptr<AScriptableTracker>> trackers;

    // The packaged asset with the run's service keys filled in, or null when
    // there is none. Throws Engine::AssetError for a malformed asset.
    static std::shared_ptr<AnalyticsModuleSettings> Load();
    // Reads settings from the asset's JSON (file names the asset in errors).
    static std::shared_ptr<AnalyticsModuleSettings> Read(const std::string& file, const nlohmann::ordered_json& json);
    // Takes every key that the service configuration gives; empty ones leave the field as it is.
    void ApplyServiceKeys(const ServiceKeys& keys);

    // Every missing key or id, in a fixed order; the same list object on every call.
    bool IsValid(const std::vector<std::string>*& errors);
    bool isFirebaseEnabled() const { return enableFirebaseAndroid; }
    // Always true: packaged assets cannot go missing on this platform.
    static bool CheckFileExists(std::string_view fileName);

private:
    std::vector<std::string> m_errors = [] {
        std::vector<std::string> errors;
        errors.reserve(3);
        return errors;
    }();
};

} // namespace QuillonModules::Analytics
