/*
 * Connects the module to the AppsFlyer service and passes events to it as texts. Initialize binds
 * the service pointer that the other calls rely on. Before that, TrackEvent drops its event with a
 * warning, while Start and RetryConversionData do nothing.
 */
#include "analytics/AppsFlyerAdapter.h"

#include "analytics/AnalyticsDebug.h"
#include "analytics/AnalyticsDictionary.h"
#include "analytics/AnalyticsModule.h"
#include "analytics/AnalyticsModuleSettings.h"
#include "analytics/AnalyticsModuleTracker.h"
#include "analytics/AnalyticsServices.h"
#include "analytics/AppsflyerCallbacks.h"
#include "engine/GameObject.h"

namespace QuillonModules::Analytics {

void AppsFlyerAdapter::Initialize(const AnalyticsModuleSettings& settings, AnalyticsModule& module,
                                  AnalyticsModuleTracker& tracker) {
    ANALYTICS_DEBUG_LOG("Initialize AppsFlyer");
    Engine::GameObject* holder = Engine::GameObject::Create("AppsFlyerTrackerCallbacks", &module.transform());
    auto* callbacks = holder->AddComponent<AppsflyerCallbacks>();
    // Set before Init hands the receiver to the service, because a delivery that finds no module
    // here is dropped.
    callbacks->m_analytics = &module;

    m_appsFlyer = &AnalyticsServices::AppsFlyer();
    m_appsFlyer->SetDebug(settings.enableAppsFlyerLogs);
    m_appsFlyer->Init(settings.appsflyerApiKey, settings.appleAppId, callbacks);
    m_appsFlyer->Start();
    tracker.SetAppsFlyerId(m_appsFlyer->GetAppsFlyerId());
}

void AppsFlyerAdapter::TrackEvent(const std::string& eventName, const AnalyticsDictionary& eventData) {
    if (!m_appsFlyer) {
        ANALYTICS_DEBUG_WARNING("AppsFlyer is not initialized; dropped event '" + eventName + "'");
        return;
    }
    m_appsFlyer->SendEvent(eventName, ConvertEventData_AppsFlyer(&eventData));
}

void AppsFlyerAdapter::Start() {
    if (m_appsFlyer) m_appsFlyer->Start();
}

void AppsFlyerAdapter::RetryConversionData() {
    if (m_appsFlyer) m_appsFlyer->RetryConversionData();
}

// Returns the member buffer itself, so the next call overwrites what an earlier caller still
// refers to. A null eventData gives an empty map.
const AppsFlyerAdapter::TextMap& AppsFlyerAdapter::ConvertEventData_AppsFlyer(const AnalyticsDictionary* eventData) {
    const std::size_t count = eventData ? eventData->Count() : 0;
    // Entries that stay within the new size keep their strings, whose buffers can then be reused.
    m_eventDataDictAppsFlyer.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const AnalyticsDictionary::Entry& entry = eventData->Entries()[i];
        auto& [key, value] = m_eventDataDictAppsFlyer[i];
        key.assign(entry.key);
        // AppendText adds to what is there: without the clear, an old "5" followed by 7 would read
        // "57".
        value.clear();
        entry.value.AppendText(value);
    }
    return m_eventDataDictAppsFlyer;
}

} // namespace QuillonModules::Analytics
