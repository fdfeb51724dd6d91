/*
 * Records what the analytics module sends to its outside services, without any network, and
 * answers its requests when a test says so. One object plays all five services, so calls to
 * different services land in a single ordered log, while separate lists keep the full data of
 * events, sessions and revenues. Requests that take a callback are either answered at once or
 * stored until the test answers them. Tests install the object through its bindings, set the
 * public answer fields before the module asks, and read the records afterwards.
 */
#pragma once
// A stand-in for all outside services of the analytics module: records what the adapters pass,
// in one call log for order checks, and lets tests answer the asynchronous requests.
#include <functional>
#include <optional>
#include <tuple>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "analytics/AnalyticsServices.h"
#include "analytics/AppsflyerCallbacks.h"

namespace AnalyticsTesting {

using namespace QuillonModules::Analytics;

// Several interfaces declare methods of the same name, such as Init and LogEvent. The parameter
// lists tell them apart, so a changed signature in one interface must be followed here, or
// override stops compiling.
class FakeAnalyticsServices : public IAmplitudeService,
                              public IAppsFlyerService,
                              public IFirebaseService,
                              public IFacebookService,
                              public IAnalyticsPlatform {
public:
    // The user properties are a copy taken when the event was logged, so later changes to them do
    // not alter events already recorded.
    struct AmplitudeEvent {
        std::string type;
        nlohmann::ordered_json properties;
        nlohmann::ordered_json userProperties;
        int64_t sessionId = 0;
    };
    struct AppsFlyerEvent {
        std::string name;
        std::vector<std::pair<std::string, std::string>> values;
    };
    struct FirebaseEvent {
        std::string name;
        std::vector<FirebaseParameter> parameters;
    };
    // Unsupported refuses the request, Immediate calls back before the request returns, and
    // Deferred keeps the callback so that a test can let start-up wait.
    enum class AdvertisingMode { Unsupported, Immediate, Deferred };

    // Every call, in order: "amplitude.LogEvent LAUNCH_FIRST_TIME", "appsflyer.Start", …
    std::vector<std::string> calls;
    std::vector<AmplitudeEvent> amplitudeEvents;
    std::vector<int64_t> amplitudeSessions; // ids handed to StartSession, in order
    std::vector<AppsFlyerEvent> appsFlyerEvents;
    std::vector<FirebaseEvent> firebaseEvents;
    std::vector<std::pair<std::string, bool>> trackingOptions;
    std::vector<std::tuple<std::string, int, double>> revenues;
    // The current state, merged from all SetUserProperties calls since the last clear.
    nlohmann::ordered_json userProperties = nlohmann::ordered_json::object();
    // Null until the AppsFlyer Init call hands it over, and not owned here. Tests deliver
    // conversion data by calling it directly.
    AppsflyerCallbacks* receiver = nullptr;
    int appsFlyerStarts = 0;
    int appsFlyerRetries = 0;
    bool facebookAdvertiserId = false;
    // Holds the latest unanswered check; a second check before the answer replaces the first
    // callback.
    std::optional<DependencyResult> pendingDependencyCheck;

    AdvertisingMode advertisingMode = AdvertisingMode::Unsupported;
    std::string advertisingId = "1e7c0fd5-4a7b-4cf8-9a3e-2a1f3c9d8e70";
    bool trackingEnabled = true;
    std::string advertisingError;
    // Filled only in Deferred mode. The test calls it itself, and nothing here clears it
    // afterwards.
    std::optional<AdvertisingIdCallback> pendingAdvertisingId;
    ServiceKeys keys;

    // Compares the whole log line, arguments included: "amplitude.LogEvent" alone does not count
    // "amplitude.LogEvent LAUNCH_FIRST_TIME".
    int Count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call ? 1 : 0;
        return n;
    }
    std::vector<std::string> AmplitudeEventTypes() const {
        std::vector<std::string> types;
        for (const auto& e : amplitudeEvents) types.push_back(e.type);
        return types;
    }

    // Amplitude
    void SetLogging(bool enabled) override { calls.push_back(std::string("amplitude.SetLogging ") + (enabled ? "on" : "off")); }
    void Init(const std::string& apiKey) override { calls.push_back("amplitude.Init " + apiKey); }
    void SetUserId(const std::string& id) override { calls.push_back("amplitude.SetUserId " + id); }
    void SetTrackingOptions(const std::vector<std::pair<std::string, bool>>& options) override {
        trackingOptions = options;
        calls.push_back("amplitude.SetTrackingOptions");
    }
    void ClearUserProperties() override {
        userProperties = nlohmann::ordered_json::object();
        calls.push_back("amplitude.ClearUserProperties");
    }
    void SetUserProperties(const nlohmann::ordered_json& properties) override {
        // Merges key by key: a repeated key takes the new value, and keys that are not mentioned
        // keep their old one.
        for (const auto& [k, v] : properties.items()) userProperties[k] = v;
        calls.push_back("amplitude.SetUserProperties");
    }
    void StartSession(int64_t sessionId) override {
        amplitudeSessions.push_back(sessionId);
        calls.push_back("amplitude.StartSession");
    }
    void LogEvent(const std::string& type, const nlohmann::ordered_json& properties, int64_t sessionId) override {
        // Copies the user properties as they stand at this moment, which lets tests check that
        // they were set before the event.
        amplitudeEvents.push_back({type, properties, userProperties, sessionId});
        calls.push_back("amplitude.LogEvent " + type);
    }
    void UploadEvents() override { calls.push_back("amplitude.UploadEvents"); }
    void LogRevenue(const std::string& productId, int quantity, double price) override {
        revenues.emplace_back(productId, quantity, price);
        calls.push_back("amplitude.LogRevenue " + productId);
    }

    // AppsFlyer
    void SetDebug(bool enabled) override { calls.push_back(std::string("appsflyer.SetDebug ") + (enabled ? "on" : "off")); }
    void Init(const std::string& devKey, const std::string& appId, AppsflyerCallbacks* callbacks) override {
        receiver = callbacks;
        calls.push_back("appsflyer.Init " + devKey + " " + appId);
    }
    void Start() override {
        ++appsFlyerStarts;
        calls.push_back("appsflyer.Start");
    }
    // Only counts the request. No conversion data comes back until the test calls the receiver.
    void RetryConversionData() override {
        ++appsFlyerRetries;
        calls.push_back("appsflyer.RetryConversionData");
    }
    std::string GetAppsFlyerId() override { return "1700000000000-1234567"; }
    void SendEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& values) override {
        appsFlyerEvents.push_back({name, values});
        calls.push_back("appsflyer.SendEvent " + name);
    }

    // Firebase
    void CheckAndFixDependenciesAsync(DependencyResult onMainThread) override {
        pendingDependencyCheck = std::move(onMainThread);
        calls.push_back("firebase.CheckDependencies");
    }
    void LogEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters) override {
        firebaseEvents.push_back({name, parameters});
        calls.push_back("firebase.LogEvent " + name);
    }
    // Needs an unanswered check, since the optional is dereferenced without a test. The callback
    // is moved out and the slot emptied before the call, so a new check started from inside the
    // callback is kept and not wiped.
    void AnswerDependencyCheck(bool ok, const std::string& status) {
        auto callback = std::move(*pendingDependencyCheck);
        pendingDependencyCheck.reset();
        callback(ok, status);
    }

    // Facebook
    void SetAutoLogAppEventsEnabled(bool enabled) override {
        calls.push_back(std::string("facebook.AutoLogAppEvents ") + (enabled ? "on" : "off"));
    }
    void SetAdvertiserIDCollectionEnabled(bool enabled) override {
        facebookAdvertiserId = enabled;
        calls.push_back(std::string("facebook.AdvertiserIDCollection ") + (enabled ? "on" : "off"));
    }
    void Init(const std::string& appId, const FacebookInitOptions& options) override {
        calls.push_back("facebook.Init " + appId + " " + options.javascriptSdkLocale);
    }
    // Stays false even after Init, so callers see an SDK that never becomes ready.
    bool IsInitialized() const override { return false; }

    // Platform
    bool RequestAdvertisingIdentifierAsync(AdvertisingIdCallback callback) override {
        calls.push_back("platform.RequestAdvertisingId");
        switch (advertisingMode) {
        case AdvertisingMode::Unsupported: return false;
        // The callback runs inside the request, so the caller must cope with an answer that
        // arrives before it sees the return value.
        case AdvertisingMode::Immediate: callback(advertisingId, trackingEnabled, advertisingError); return true;
        case AdvertisingMode::Deferred: pendingAdvertisingId = std::move(callback); return true;
        }
        // Reached only with a value outside the enumerators, since each case returns.
        return false;
    }
    std::string DeviceUniqueId() override { return "5f0c6a52-2b7e-4b7e-9c1d-0a9b8c7d6e5f"; }
    std::string ProductName() override { return "Scrumble"; }
    std::string AppVersion() override { return appVersion; }
    ServiceKeys Keys() override { return keys; }
    std::string appVersion = "1.2.0";

    // The same pointer serves once for each interface. The object must outlive the installed
    // bindings; the fixture resets them in its destructor body, before its members are destroyed.
    AnalyticsServices::Bindings Bindings() { return {this, this, this, this, this}; }
};

} // namespace AnalyticsTesting
