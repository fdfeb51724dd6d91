#pragma once
// ---------------------------------------------------------------------------
// AppsflyerCallbacks: the receiver of AppsFlyer's attribution callbacks. It
// lives on the object "AppsFlyerTrackerCallbacks", a child of the module's
// object, so it exists exactly as long as the module. Conversion data goes
// to the module; every failure is only logged — the count-down and the
// retries carry on without it. Callbacks arrive on the main thread.
// ---------------------------------------------------------------------------
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace QuillonModules::Analytics {

class AnalyticsModule;

class AppsflyerCallbacks : public Engine::Behaviour<AppsflyerCallbacks> {
public:
    // The module to inform.
    Engine::Ref<AnalyticsModule> m_analytics;

    void Initialize(AnalyticsModule& module);

    void OnConversionDataSuccess(const std::string& conversionData);
    void OnConversionDataFail(const std::string& error);
    void OnAppOpenAttribution(const std::string& attributionData);
    void OnAppOpenAttributionFailure(const std::string& error);
};

} // namespace QuillonModules::Analytics
