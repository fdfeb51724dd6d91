/*
 * Holds no state of its own: each call fetches the Facebook service from AnalyticsServices and
 * forwards to it, and the settings decide whether initialisation happens.
 */
#include "analytics/FacebookAdapter.h"

#include "analytics/AnalyticsDebug.h"
#include "analytics/AnalyticsModuleSettings.h"
#include "analytics/AnalyticsServices.h"

namespace QuillonModules::Analytics {

void FacebookAdapter::Initialize(const AnalyticsModuleSettings& settings) {
    if (!settings.enableFacebook) {
        ANALYTICS_DEBUG_LOG("Skipping Facebook Initialization");
        return;
    }
    ANALYTICS_DEBUG_LOG("Initialize Facebook");
    IFacebookService& facebook = AnalyticsServices::Facebook();
    // Chosen before Init, so the switch is already set when the client starts.
    facebook.SetAutoLogAppEventsEnabled(true);
    facebook.Init(settings.facebookAppId, FacebookInitOptions{});
}

void FacebookAdapter::SetCollectAdvertiserID(bool allowed) {
    AnalyticsServices::Facebook().SetAdvertiserIDCollectionEnabled(allowed);
}

} // namespace QuillonModules::Analytics
