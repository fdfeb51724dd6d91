/*
 * Resolves each outside service when it is asked for: a pointer held in g_installed wins, and a
 * null one falls back to the engine's client. AppsFlyerAdapter keeps the service it got in
 * Initialize, so a later Install or Reset does not reach it.
 */
#include "analytics/AnalyticsServices.h"

#include "analytics/EngineAnalyticsServices.h"

namespace QuillonModules::Analytics {

namespace {
AnalyticsServices::Bindings g_installed;
}

IAmplitudeService& AnalyticsServices::Amplitude() {
    return g_installed.amplitude ? *g_installed.amplitude : EngineAnalyticsServices::Amplitude();
}

IAppsFlyerService& AnalyticsServices::AppsFlyer() {
    return g_installed.appsFlyer ? *g_installed.appsFlyer : EngineAnalyticsServices::AppsFlyer();
}

IFirebaseService& AnalyticsServices::Firebase() {
    return g_installed.firebase ? *g_installed.firebase : EngineAnalyticsServices::Firebase();
}

IFacebookService& AnalyticsServices::Facebook() {
    return g_installed.facebook ? *g_installed.facebook : EngineAnalyticsServices::Facebook();
}

IAnalyticsPlatform& AnalyticsServices::Platform() {
    return g_installed.platform ? *g_installed.platform : EngineAnalyticsServices::Platform();
}

// Replaces the whole set, so a member left null here returns to the engine's client even if an
// earlier Install had set it.
void AnalyticsServices::Install(const Bindings& bindings) { g_installed = bindings; }

void AnalyticsServices::Reset() { g_installed = {}; }

} // namespace QuillonModules::Analytics
