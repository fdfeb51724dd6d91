/*
 * Forwards the calls of the module's service interfaces to the engine's clients through small
 * binding classes. The bindings translate where the two sides differ, as in callback shapes,
 * parameter types and some method names. The platform binding also holds state: device facts and
 * service configuration, either handed over through Configure or loaded on demand from the folder
 * of the preferences store. Each accessor returns a process-wide static object, so Configure
 * changes the same platform binding that Platform returns.
 */
#include "analytics/EngineAnalyticsServices.h"

#include <optional>

#include "analytics/AppsflyerCallbacks.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "engine/services/AdvertisingId.h"
#include "engine/services/AmplitudeClient.h"
#include "engine/services/AppsFlyerClient.h"
#include "engine/services/DeviceInfo.h"
#include "engine/services/FacebookClient.h"
#include "engine/services/FirebaseClient.h"
#include "engine/services/IAppsFlyerConversionReceiver.h"
#include "engine/services/ServiceConfig.h"

namespace QuillonModules::Analytics {

namespace {

// Keeps no state of its own; the client is looked up on each call, so constructing the binding
// does not touch it.
class AmplitudeBinding : public IAmplitudeService {
public:
    void SetLogging(bool enabled) override { Client().SetLogging(enabled); }
    void Init(const std::string& apiKey) override { Client().Init(apiKey); }
    void SetUserId(const std::string& userId) override { Client().SetUserId(userId); }
    void SetTrackingOptions(const std::vector<std::pair<std::string, bool>>& options) override {
        Client().SetTrackingOptions(options);
    }
    void ClearUserProperties() override { Client().ClearUserProperties(); }
    void SetUserProperties(const nlohmann::ordered_json& properties) override { Client().SetUserProperties(properties); }
    void StartSession(int64_t sessionId) override { Client().SetSessionStart(sessionId); }
    void LogEvent(const std::string& eventType, const nlohmann::ordered_json& properties, int64_t sessionId) override {
        Client().LogEvent(eventType, properties, sessionId);
    }
    void UploadEvents() override { Client().UploadEvents(); }
    void LogRevenue(const std::string& productId, int quantity, double price) override {
        Client().LogRevenue(productId, quantity, price);
    }

private:
    static Engine::AmplitudeClient& Client() { return Engine::AmplitudeClient::Instance(); }
};

// Hands AppsFlyer's callbacks to the module's receiver component while it lives.
class ConversionBridge : public Engine::IAppsFlyerConversionReceiver {
public:
    // Get is tested in each callback, so a result that arrives when there is no receiver is
    // dropped.
    Engine::Ref<AppsflyerCallbacks> target;
    void OnConversionDataSuccess(const std::string& json) override {
        if (AppsflyerCallbacks* callbacks = target.Get()) callbacks->OnConversionDataSuccess(json);
    }
    void OnConversionDataFail(const std::string& error) override {
        if (AppsflyerCallbacks* callbacks = target.Get()) callbacks->OnConversionDataFail(error);
    }
};

class AppsFlyerBinding : public IAppsFlyerService {
public:
    void SetDebug(bool enabled) override { Client().SetDebug(enabled); }
    void Init(const std::string& devKey, const std::string& appId, AppsflyerCallbacks* receiver) override {
        // Set before Init, so a callback that comes as soon as the client knows the bridge already
        // finds its receiver. A second Init redirects the same bridge to the new receiver.
        m_bridge.target = receiver;
        Client().Init(devKey, appId, &m_bridge);
    }
    void Start() override { Client().Start(); }
    void RetryConversionData() override { Client().RetryConversionData(); }
    std::string GetAppsFlyerId() override { return Client().GetAppsFlyerId(); }
    void SendEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& values) override {
        Client().SendEvent(name, values);
    }

private:
    static Engine::AppsFlyerClient& Client() { return Engine::AppsFlyerClient::Instance(); }
    ConversionBridge m_bridge; // lives for the process, as the client's receiver must
};

class FirebaseBinding : public IFirebaseService {
public:
    // Reduces the client's status to a yes or no plus its name; only Available counts as ok. The
    // lambda does not switch threads itself, so the main-thread promise rests on the client
    // calling it there.
    void CheckAndFixDependenciesAsync(DependencyResult onMainThread) override {
        Engine::FirebaseClient::Instance().CheckAndFixDependenciesAsync(
            [onMainThread = std::move(onMainThread)](Engine::FirebaseDependencyStatus status) {
                onMainThread(status == Engine::FirebaseDependencyStatus::Available,
                             Engine::FirebaseClient::StatusName(status));
            });
    }
    void LogEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters) override {
        // The buffer is a member so that its capacity is reused from one event to the next. It is
        // overwritten by each call, so calls must not overlap.
        m_parameters.clear();
        for (const FirebaseParameter& parameter : parameters) m_parameters.push_back({parameter.name, parameter.value});
        Engine::FirebaseClient::Instance().LogEvent(name, m_parameters);
    }
    void SetSessionId(int64_t sessionId) override { Engine::FirebaseClient::Instance().StartSession(sessionId); }

private:
    std::vector<Engine::FirebaseParameter> m_parameters;
};

class FacebookBinding : public IFacebookService {
public:
    void SetAutoLogAppEventsEnabled(bool enabled) override { Client().SetAutoLogAppEventsEnabled(enabled); }
    void SetAdvertiserIDCollectionEnabled(bool enabled) override { Client().SetAdvertiserIDCollectionEnabled(enabled); }
    void Init(const std::string& appId, const FacebookInitOptions& o) override {
        Client().Init(appId, o);
    }
    bool IsInitialized() const override { return Client().IsInitialized(); }

private:
    static Engine::FacebookClient& Client() { return Engine::FacebookClient::Instance(); }
};

class PlatformBinding : public IAnalyticsPlatform {
public:
    // The request owns the callback from here on. It receives references to the lambda's own
    // strings, which end with the call, so a receiver that needs them later must copy them. No
    // thread switch happens here.
    bool RequestAdvertisingIdentifierAsync(AdvertisingIdCallback callback) override {
        return Engine::AdvertisingId::RequestAdvertisingIdentifierAsync(
            [callback = std::move(callback)](std::string id, bool trackingEnabled, std::string error) {
                callback(id, trackingEnabled, error);
            });
    }
    std::string DeviceUniqueId() override { return Device().deviceUniqueIdentifier; }
    std::string ProductName() override { return "Scrumble"; }
    std::string AppVersion() override { return Device().appVersion; }
    // Refresh fills m_config before it is dereferenced. The braces fill ServiceKeys by position,
    // so the order here must match the order of its fields.
    ServiceKeys Keys() override {
        Refresh();
        return {m_config->amplitudeApiKey, m_config->appsflyerDevKey, m_config->appsflyerAppId, m_config->facebookAppId};
    }

    // Copies both values, so the caller's objects need not outlive the call. From then on Refresh
    // returns at once and the data folder is no longer consulted; a further Configure replaces the
    // values.
    void Configure(const Engine::DeviceInfo& device, const Engine::ServiceConfig& config) {
        m_device = device;
        m_config = config;
        m_configured = true;
    }

private:
    // Without Configure, the facts of the data folder in use (which tests change from run to run).
    void Refresh() {
        if (m_configured) return;
        const std::filesystem::path folder = Engine::Prefs::Store().File().parent_path();
        // The m_device test matters on the first call: a store file without a directory has an
        // empty parent path, which equals the initial m_loadedFrom, and without the test nothing
        // would be loaded. Later calls reload only when the folder has changed.
        if (m_device && folder == m_loadedFrom) return;
        m_device = Engine::DeviceInfo::Load(folder);
        m_config = Engine::ServiceConfig::Load(std::nullopt, folder);
        m_loadedFrom = folder;
    }
    // The reference points into m_device, which a later reload or Configure overwrites; the
    // callers copy one string out of it at once.
    const Engine::DeviceInfo& Device() {
        Refresh();
        return *m_device;
    }

    bool m_configured = false;
    std::filesystem::path m_loadedFrom;
    // Empty until Configure or the first Refresh; m_config is filled along with it, so code that
    // reads either must go through one of the two first.
    std::optional<Engine::DeviceInfo> m_device;
    std::optional<Engine::ServiceConfig> m_config;
};

// Each binding lives as long as the process, made on first use.
template <class Binding>
Binding& The() {
    // One static per Binding type. The language makes its first construction thread-safe, but
    // calls on the object are not synchronised here.
    static Binding binding;
    return binding;
}

} // namespace

IAmplitudeService& EngineAnalyticsServices::Amplitude() { return The<AmplitudeBinding>(); }

IAppsFlyerService& EngineAnalyticsServices::AppsFlyer() { return The<AppsFlyerBinding>(); }

IFirebaseService& EngineAnalyticsServices::Firebase() { return The<FirebaseBinding>(); }

IFacebookService& EngineAnalyticsServices::Facebook() { return The<FacebookBinding>(); }

IAnalyticsPlatform& EngineAnalyticsServices::Platform() { return The<PlatformBinding>(); }

// Works on the concrete PlatformBinding because IAnalyticsPlatform has no Configure.
void EngineAnalyticsServices::Configure(const Engine::DeviceInfo& device, const Engine::ServiceConfig& config) {
    The<PlatformBinding>().Configure(device, config);
}

} // namespace QuillonModules::Analytics
