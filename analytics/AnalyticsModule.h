#pragma once
// ---------------------------------------------------------------------------
// AnalyticsModule: the heart of the analytics subsystem — one component on
// its own object "__AnalyticsModule__", kept across scene loads, that
//   * keeps the session: open while the application is in the foreground,
//     closed on pause and on quit;
//   * takes every event a tracker reports, lets every tracker update and add
//     its user data, and either sends it at once to its endpoint or — while
//     the install attribution is not settled, or older events still wait —
//     appends it to the persisted queue, drained one event per frame;
//   * forwards revenue to Amplitude and answers the combined user data.
//
// Start-up (Initialize; AnalyticsModuleStartup.cpp) creates the module,
// loads settings, queue and conversion data, connects the trackers, waits
// for the advertising identifier, initialises the services and opens the
// first session; then a 60 s real-time count-down stops the wait for
// conversion data. Game code never calls the module directly: it reports
// through a tracker. Failures are logged, never reported to the game.
//
// The module owns its adapters, queue, conversion record and working maps;
// settings and trackers are shared assets it only refers to. Main thread
// only; the maps it hands out are valid until the next call that refills them.
// Destroying the module (only the end of an engine world does) clears the
// class-wide instance, so nothing ever points at a dead module.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "analytics/AnalyticsDictionary.h"
#include "analytics/AnalyticsTask.h"
#include "analytics/ETrackingEndpoint.h"
#include "analytics/TaskCompletionSource.h"
#include "engine/Component.h"

namespace QuillonModules::Analytics {

class AScriptableTracker;
class AmplitudeAdapter;
class AnalyticsModuleSettings;
class AnalyticsModuleTracker;
class AppsFlyerAdapter;
class ConversionData;
class FacebookAdapter;
class IFirebaseAdapter;
class SessionInterruptionToken;
class TrackEventCacheDataQueue;

class AnalyticsModule : public Engine::Component {
public:
    using ETrackingEndpoint = Analytics::ETrackingEndpoint;

    static constexpr std::string_view VERSION = "2.4.13";
    static constexpr std::string_view EMPTY_IDFA_GAID = "00000000-0000-0000-0000-000000000000";
    static constexpr std::string_view STRING_NULL_VALUE = AnalyticsValue::STRING_NULL_VALUE;
    // Real seconds after start-up without conversion data before events stop waiting for it.
    static constexpr float CONVERSION_DATA_TIMEOUT = 60.0f;

    AnalyticsModule();
    ~AnalyticsModule() override;

    // --- Start-up ------------------------------------------------------------
    // Starts the module once; the task completes when start-up has ended, and
    // never fails (failures are logged).
    static AnalyticsTask Initialize(std::optional<std::string> customUserId = std::nullopt);
    // True once start-up has finished.
    static bool isInitialized() { return m_isInitialized; }
    // The module once start-up has created it, else null.
    static AnalyticsModule* Instance() { return m_instance; }

    // --- Running -------------------------------------------------------------
    bool HasOpenSession() const { return m_hasOpenSession; }
    // The current (or last) session's id: its start in ms since the epoch, as Amplitude expects; 0 before the first.
    int64_t SessionId() const { return m_sessionId; }
    // Collects every tracker's user data and sends or holds back one event. eventData may be
    // null and is copied: the caller's map is never kept.
    void TrackEvent(const std::string& eventName, const AnalyticsDictionary* eventData = nullptr,
                    ETrackingEndpoint endpoint = ETrackingEndpoint::AMPLITUDE);
    // Forwards a purchase to Amplitude; never held back, whatever the session.
    void TrackRevenue(const std::string& itemId, int32_t quantity, float priceInUsd);
    // Accepts AppsFlyer's attribution (JSON text) once per install.
    void UpdateAppsFlyerConversionData(const std::string& conversionData);
    void AddInterruptionToken(std::shared_ptr<SessionInterruptionToken> token);
    void RemoveInterruptionToken(const std::shared_ptr<SessionInterruptionToken>& token);

    // All trackers' user data plus the conversion data; the same map, refilled by every call.
    static const AnalyticsDictionary& GetAllUserData();
    // One value of that map; null (and a log line) when no one provides the key.
    static AnalyticsValue GetUserData(std::string_view key);

    // Read-only views of the module's state.
    const TrackEventCacheDataQueue* PendingEvents() const { return m_eventsToTrack.get(); }
    const ConversionData* Conversion() const { return m_conversionData.get(); }
    const std::vector<std::shared_ptr<AScriptableTracker>>& Trackers() const { return m_trackers; }
    // Whether the per-frame drain of held-back events is on.
    bool IsPendingStepEnabled() const { return m_isPendingStepEnabled; }

    // --- Engine notifications --------------------------------------------------
    // The per-frame step joins the game's tick list (its analytics phase, the last of a frame).
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;
    // The module is never part of a template; a copy would be a fresh, unstarted module.
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AnalyticsModule>(); }

private:
    // Start-up (AnalyticsModuleStartup.cpp).
    static AnalyticsTask InternalInitialize(std::optional<std::string> customUserId);
    Engine::Routine InstanceInitialize(std::optional<std::string> customUserId,
                                       std::shared_ptr<TaskCompletionSource> done);
    void InitializeTrackers();
    void RequestIDFA();
    void CollectIDFA(const std::string& advertisingId, bool trackingEnabled, const std::string& error);
    Engine::Routine ConversionDataCountdown();
    void RetryConversionData();

    // Running (AnalyticsModule.cpp).
    void StartSession();
    void EndSession();
    bool IsAnyInterruptionTokenActive() const;
    void InternalTrackEvent(const std::string& eventName, AnalyticsDictionary& userData,
                            const AnalyticsDictionary& eventData, ETrackingEndpoint endpoint, int64_t sessionId);
    void TryTrackAllPendingEvents();
    // The per-frame step: sends at most one held-back event.
    void SendOnePending();
    static const std::string& LogDictionary(const AnalyticsDictionary& map);

    static inline bool m_isInitialized = false;
    static inline AnalyticsModule* m_instance = nullptr;
    static inline AnalyticsDictionary m_allUserData;
    static inline std::string m_stringBuilder;

    std::vector<std::shared_ptr<SessionInterruptionToken>> m_interruptionTokens;
    std::shared_ptr<AnalyticsModuleSettings> m_settings;
    std::unique_ptr<ConversionData> m_conversionData;
    std::unique_ptr<TrackEventCacheDataQueue> m_eventsToTrack;
    bool m_hasOpenSession = false;
    int64_t m_sessionId = 0;
    AnalyticsDictionary m_eventDataDict;
    AnalyticsDictionary m_userDataDict;
    std::unique_ptr<AmplitudeAdapter> m_amplitude;
    std::unique_ptr<AppsFlyerAdapter> m_appsFlyer;
    std::unique_ptr<FacebookAdapter> m_facebook;
    std::unique_ptr<IFirebaseAdapter> m_firebase;
    AnalyticsModuleTracker* m_analyticsTracker = nullptr; // one of m_trackers
    std::vector<std::shared_ptr<AScriptableTracker>> m_trackers;
    TaskCompletionSource m_idfaCollected;

    // The per-frame drain; the component itself stays enabled so that pause and quit always reach it.
    bool m_isPendingStepEnabled = false;
    // Sessions follow pause and resume only once start-up has opened (or could open) the first one.
    bool m_sessionsFollowPause = false;
    bool m_isPaused = false;
    // Whether AppsFlyer has been started for the session that is open (or about to open).
    bool m_appsFlyerStarted = false;
    AnalyticsTask m_startup;
    std::thread::id m_mainThread = std::this_thread::get_id();
};

} // namespace QuillonModules::Analytics
