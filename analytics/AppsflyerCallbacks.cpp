/*
 * Passes AppsFlyer's conversion data on to the module and logs the other answers without changing
 * any state. The module itself ignores a delivery once it has received data, so repeated ones need
 * no check here.
 */
#include "analytics/AppsflyerCallbacks.h"

#include "analytics/AnalyticsDebug.h"
#include "analytics/AnalyticsModule.h"

namespace QuillonModules::Analytics {

void AppsflyerCallbacks::Initialize(AnalyticsModule& module) { m_analytics = &module; }

void AppsflyerCallbacks::OnConversionDataSuccess(const std::string& conversionData) {
    // Without a module to inform, the delivery is dropped silently.
    if (AnalyticsModule* module = m_analytics.Get()) module->UpdateAppsFlyerConversionData(conversionData);
}

void AppsflyerCallbacks::OnConversionDataFail(const std::string& error) {
    // Asked again until the countdown gives up; each failed answer is developer detail.
    ANALYTICS_DEBUG_LOG("AppsflyerCallbacks: onConversionDataFail = " + error);
}

void AppsflyerCallbacks::OnAppOpenAttribution(const std::string& attributionData) {
    ANALYTICS_DEBUG_LOG("AppsflyerCallbacks: onAppOpenAttribution = " + attributionData);
}

// Logged as an error, unlike a failed conversion request, which is expected to repeat.
void AppsflyerCallbacks::OnAppOpenAttributionFailure(const std::string& error) {
    ANALYTICS_DEBUG_ERROR("AppsflyerCallbacks: onAppOpenAttributionFailure = " + error);
}

} // namespace QuillonModules::Analytics
