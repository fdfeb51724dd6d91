/*
 * Stands between concrete trackers and the analytics module. InternalInitialize has to connect the
 * module first; from then on events are forwarded at once or, without an open session, cached
 * until a later TrackEvent call finds one. Opening a session does not by itself send the cache.
 */
#include "analytics/AScriptableTracker.h"

#include "analytics/AnalyticsDebug.h"
#include "analytics/AnalyticsModule.h"

namespace QuillonModules::Analytics {

AScriptableTracker::AScriptableTracker(std::string name) : m_name(std::move(name)) {}

AScriptableTracker::~AScriptableTracker() = default;

void AScriptableTracker::InternalInitialize(AnalyticsModule& module) {
    ANALYTICS_DEBUG_LOG("Initializing Tracker: " + m_name);
    m_analyticsModule = &module;
    m_eventsBeforeSession.clear(); // left from a module of an earlier run, if any
    module.AddInterruptionToken(interruptionToken);
}

void AScriptableTracker::OnBeforeTrackEvent(const std::string&) {}

void AScriptableTracker::PopulateExtraEventData(const std::string&, AnalyticsDictionary&) {}

void AScriptableTracker::OnApplicationPause(bool) {}

AnalyticsModule* AScriptableTracker::analyticsModuleOrNull() const { return m_analyticsModule.Get(); }

void AScriptableTracker::TrackEvent(const std::string& eventName, const AnalyticsDictionary* data,
                                    ETrackingEndpoint endpoint) {
    AnalyticsModule* module = m_analyticsModule.Get();
    if (!module) {
        ANALYTICS_DEBUG_WARNING("Tracker '" + m_name + "' is not connected to the analytics module; event '" +
                                eventName + "' is dropped");
        return;
    }
    if (!module->HasOpenSession()) {
        // The data is copied because the caller may reuse its map before the event goes out; a
        // null pointer stays an empty optional and is replayed as null.
        EventCache cached{eventName, std::nullopt, endpoint};
        if (data) cached.eventData.emplace().CopyFrom(*data);
        m_eventsBeforeSession.push_back(std::move(cached));
        return;
    }
    // The current event goes first: with A and B cached, reporting C sends C, A, B.
    module->TrackEvent(eventName, data, endpoint);
    if (m_eventsBeforeSession.empty()) return;
    // Moved out before the replay, so an event cached while it runs lands in the member list and
    // cannot disturb this loop.
    std::vector<EventCache> cached = std::move(m_eventsBeforeSession);
    m_eventsBeforeSession.clear();
    for (const EventCache& event : cached)
        module->TrackEvent(event.eventName, event.eventData ? &*event.eventData : nullptr, event.endPoint);
}

// Unlike events, revenue is not cached here: it goes to the module whether or not a session is
// open.
void AScriptableTracker::TrackRevenue(const std::string& itemId, int32_t quantity, float priceInUsd) {
    if (AnalyticsModule* module = m_analyticsModule.Get()) {
        module->TrackRevenue(itemId, quantity, priceInUsd);
    } else {
        ANALYTICS_DEBUG_WARNING("Tracker '" + m_name + "' is not connected to the analytics module; revenue of '" +
                                itemId + "' is dropped");
    }
}

void AScriptableTracker::ForceUpdateAppsFlyerConversionData(const std::string& conversionData) {
    if (AnalyticsModule* module = m_analyticsModule.Get()) module->UpdateAppsFlyerConversionData(conversionData);
}

} // namespace QuillonModules::Analytics
