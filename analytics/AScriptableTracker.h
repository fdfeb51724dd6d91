#pragma once
// ---------------------------------------------------------------------------
// AScriptableTracker: one area of the product that reports events to the
// analytics module and adds its user data to every event.
//
// A tracker is a shared asset (TrackerAssets) listed in the settings. It is
// inert until the module's start-up connects it (InternalInitialize); its
// Initialize runs once at the end of start-up. Before every event of any
// tracker the module gives each tracker its say, in execution order:
// OnBeforeTrackEvent, PopulateExtraEventData, then its record's Populate.
//
// Reporting (TrackEvent) while no session is open keeps the event in memory;
// it goes out right after this tracker's next event in an open session.
// Reporting through a tracker that no module ever connected (start-up
// stopped before the trackers) has nowhere to go: the event is dropped with
// a warning rather than piling up for the rest of the run.
// Main thread only.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/AnalyticsDictionary.h"
#include "analytics/ETrackingEndpoint.h"
#include "analytics/SessionInterruptionToken.h"
#include "engine/Object.h"

namespace QuillonModules::Analytics {

class AUserData;
class AnalyticsModule;

class AScriptableTracker {
public:
    // An event reported while no session was open.
    struct EventCache {
        std::string eventName;
        std::optional<AnalyticsDictionary> eventData;
        ETrackingEndpoint endPoint = ETrackingEndpoint::AMPLITUDE;
    };

    explicit AScriptableTracker(std::string name);
    virtual ~AScriptableTracker();
    AScriptableTracker(const AScriptableTracker&) = delete;
    AScriptableTracker& operator=(const AScriptableTracker&) = delete;

    // The asset's name, as listed in the settings.
    const std::string& name() const { return m_name; }

    // Lower runs earlier; ties in no particular order.
    virtual int32_t executionOrder() const { return 0; }
    virtual AUserData& GetUserData() = 0;
    // Connects the tracker: logs its name, remembers the module, registers the token.
    virtual void InternalInitialize(AnalyticsModule& module);
    virtual void OnBeforeTrackEvent(const std::string& eventName);
    // May add entries to the data of the event about to go out.
    virtual void PopulateExtraEventData(const std::string& eventName, AnalyticsDictionary& eventData);
    // The application was paused (true) or resumed (false) with a session open.
    virtual void OnApplicationPause(bool paused);

    // Events waiting for a session, oldest first.
    const std::vector<EventCache>& EventsBeforeSession() const { return m_eventsBeforeSession; }

protected:
    friend class AnalyticsModule;
    // Runs once at the end of the module's start-up.
    virtual void Initialize() = 0;

    // Reports an event; eventData may be null and is copied, so callers may reuse it.
    void TrackEvent(const std::string& eventName, const AnalyticsDictionary* eventData = nullptr,
                    ETrackingEndpoint endpoint = ETrackingEndpoint::AMPLITUDE);
    void TrackRevenue(const std::string& itemId, int32_t quantity, float priceInUsd);
    void ForceUpdateAppsFlyerConversionData(const std::string& conversionData);
    // The connected module, or null.
    AnalyticsModule* analyticsModuleOrNull() const;

    const std::shared_ptr<SessionInterruptionToken> interruptionToken = std::make_shared<SessionInterruptionToken>(false);
    // Scratch map for the data of the event a subclass is about to report.
    AnalyticsDictionary eventData;

private:
    std::string m_name;
    Engine::Ref<AnalyticsModule> m_analyticsModule;
    std::vector<EventCache> m_eventsBeforeSession;
};

} // namespace QuillonModules::Analytics
