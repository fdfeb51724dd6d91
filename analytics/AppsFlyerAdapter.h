#pragma once
// ---------------------------------------------------------------------------
// AppsFlyerAdapter: the module's door to AppsFlyer — attribution (the
// callback receiver, start, AppsFlyer's id of this install) and in-app
// events.
//
// AppsFlyer takes text values only: every value goes in its text form, null
// as the empty text. The converted map is reused from event to event.
// ---------------------------------------------------------------------------
#include <string>
#include <utility>
#include <vector>

namespace QuillonModules::Analytics {

class AnalyticsDictionary;
class AnalyticsModule;
class AnalyticsModuleSettings;
class AnalyticsModuleTracker;
class IAppsFlyerService;

class AppsFlyerAdapter {
public:
    using TextMap = std::vector<std::pair<std::string, std::string>>;

    // Creates the callback receiver under the module's object, starts AppsFlyer and
    // hands its id of this install to the module's tracker.
    void Initialize(const AnalyticsModuleSettings& settings, AnalyticsModule& module, AnalyticsModuleTracker& tracker);
    void TrackEvent(const std::string& eventName, const AnalyticsDictionary& eventData);
    // A new session for AppsFlyer (a resume): its session event, then attribution.
    void Start();
    // Asks for attribution again without a new session; AppsFlyer keeps one fetch under way.
    void RetryConversionData();

    // Valid until the next conversion.
    const TextMap& ConvertEventData_AppsFlyer(const AnalyticsDictionary* eventData);

private:
    IAppsFlyerService* m_appsFlyer = nullptr;
    TextMap m_eventDataDictAppsFlyer;
};

} // namespace QuillonModules::Analytics
