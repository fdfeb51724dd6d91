/*
 * Handles sessions, event routing and the draining of held-back events once start-up has built the
 * parts it needs. TrackEvent gathers the trackers' data into two member maps, then either sends
 * through InternalTrackEvent or stores the event in the queue. TryTrackAllPendingEvents only
 * raises a flag; SendOnePending, run from the tick list, does the sending and lowers the flag when
 * the queue is empty. Pause, resume and quit go through StartSession and EndSession, which
 * m_hasOpenSession keeps alternating. Sessions and draining use the adapters, queue and conversion
 * record without a null check, so start-up must set them first.
 */
#include "analytics/AnalyticsModule.h"

#include <algorithm>

#include <fmt/format.h>

#include "analytics/AScriptableTracker.h"
#include "analytics/AUserData.h"
#include "analytics/AmplitudeAdapter.h"
#include "analytics/AnalyticsClock.h"
#include "analytics/AnalyticsDebug.h"
#include "analytics/AnalyticsModuleSettings.h"
#include "analytics/AnalyticsModuleTracker.h"
#include "analytics/AppsFlyerAdapter.h"
#include "analytics/ConversionData.h"
#include "analytics/FacebookAdapter.h"
#include "analytics/IFirebaseAdapter.h"
#include "analytics/SessionInterruptionToken.h"
#include "analytics/TrackEventCacheDataQueue.h"
#include "core/GameTick.h"
#include "engine/Log.h"

namespace QuillonModules::Analytics {

namespace {
const char* TrueFalse(bool value) { return value ? "True" : "False"; }
} // namespace

// Constructor and destructor are defined here because the header only forward-declares the types
// its unique_ptr members own, and deleting those needs the full definitions included above.
AnalyticsModule::AnalyticsModule() = default;

AnalyticsModule::~AnalyticsModule() = default;

void AnalyticsModule::OnDestroy() {
    // A module that is not the current instance, such as an unstarted clone, must not reset the
    // class-wide state of the running one.
    if (m_instance != this) return;
    m_instance = nullptr;
    m_isInitialized = false;
    m_allUserData.Clear();
}

// --- Sessions -----------------------------------------------------------------

void AnalyticsModule::StartSession() {
    if (m_hasOpenSession) {
        ANALYTICS_DEBUG_WARNING("Trying to start a session with another session open");
        return;
    }
    // The id below never goes backwards: after 5000, a clock reading of 4000 still gives 5001.
    m_hasOpenSession = true;
    // Every session has its own id, its start in ms; a resume within the same ms still gets a new one.
    m_sessionId = std::max(AnalyticsClock::UnixMilliseconds(), m_sessionId + 1);
    // The services get the new id before the tracker is told, so an event reported from
    // OnSessionStart already belongs to the new session.
    m_amplitude->StartSession(m_sessionId);
    m_firebase->StartSession(m_sessionId);
    const bool interrupted = IsAnyInterruptionTokenActive();
    ANALYTICS_DEBUG_LOG(std::string("Start Session: hasInterruptionToken = ") + TrueFalse(interrupted));
    m_analyticsTracker->OnSessionStart(interrupted);
}

void AnalyticsModule::EndSession() {
    if (!m_hasOpenSession) {
        ANALYTICS_DEBUG_WARNING("Trying to end a session with no session open");
        return;
    }
    const bool interrupted = IsAnyInterruptionTokenActive();
    ANALYTICS_DEBUG_LOG(std::string("End Session: hasInterruptionToken = ") + TrueFalse(interrupted));
    // The tracker is told while the session is still open and its id unchanged, so closing events
    // count towards it. The upload comes last, after whatever the tracker has just sent.
    m_analyticsTracker->OnSessionEnded(interrupted);
    m_hasOpenSession = false;
    m_amplitude->UploadEvents();
}

void AnalyticsModule::OnApplicationPause(bool paused) {
    ANALYTICS_DEBUG_LOG(std::string("OnApplicationPause? ") + TrueFalse(paused));
    m_isPaused = paused;
    // Until start-up reaches its first session, the services are not ready for session events;
    // start-up itself looks at m_isPaused.
    if (!m_sessionsFollowPause) return;
    if (paused) {
        if (!m_hasOpenSession) return;
        // Trackers hear of a pause before the session closes and of a resume after the new one
        // opens, so events they report from either call fall inside a session.
        for (const auto& tracker : m_trackers) tracker->OnApplicationPause(true);
        EndSession();
        // Makes the next resume call Start again.
        m_appsFlyerStarted = false;
    } else {
        if (m_hasOpenSession) return;
        StartSession();
        // AppsFlyer counts a session per return to the foreground; a start-up that ended in the
        // background has started it already for this first session.
        if (!m_appsFlyerStarted) m_appsFlyer->Start();
        m_appsFlyerStarted = true;
        for (const auto& tracker : m_trackers) tracker->OnApplicationPause(false);
    }
}

void AnalyticsModule::OnApplicationQuit() {
    ANALYTICS_DEBUG_LOG(std::string("OnApplicationQuit :: m_hasOpenSession = ") + TrueFalse(m_hasOpenSession));
    // A quit that follows a pause finds the session already closed and skips this.
    if (m_hasOpenSession) EndSession();
}

void AnalyticsModule::AddInterruptionToken(std::shared_ptr<SessionInterruptionToken> token) {
    m_interruptionTokens.push_back(std::move(token));
}

void AnalyticsModule::RemoveInterruptionToken(const std::shared_ptr<SessionInterruptionToken>& token) {
    // Matches by object identity and removes one entry, so a token added twice must be removed
    // twice. An unknown token is ignored.
    const auto it = std::find(m_interruptionTokens.begin(), m_interruptionTokens.end(), token);
    if (it != m_interruptionTokens.end()) m_interruptionTokens.erase(it);
}

bool AnalyticsModule::IsAnyInterruptionTokenActive() const {
    // Tokens are asked afresh each time, since isActive can change while a token stays in the
    // list.
    for (const auto& token : m_interruptionTokens)
        if (token && token->isActive) return true;
    return false;
}

// --- Events -------------------------------------------------------------------

void AnalyticsModule::TrackEvent(const std::string& eventName, const AnalyticsDictionary* eventData,
                                 ETrackingEndpoint endpoint) {
    if (!m_conversionData || !m_eventsToTrack) {
        ANALYTICS_DEBUG_WARNING("TrackEvent before start-up loaded the module's records; dropped: " + eventName);
        return;
    }
    ANALYTICS_DEBUG_LOG(fmt::format("TrackEvent [{}]: {} :: HasReceivedConversionData? {} :: Conversion Data can be tracked? {}",
                                    EndpointName(endpoint), eventName, TrueFalse(m_conversionData->HasReceivedData()),
                                    TrueFalse(m_conversionData->CanTrack())));
    if (eventData) {
        // Trackers add their extra keys to this copy, which leaves the caller's map untouched.
        m_eventDataDict.CopyFrom(*eventData);
    } else {
        m_eventDataDict.Clear();
    }
    m_userDataDict.Clear();
    // OnBeforeTrackEvent runs first so that a tracker can refresh its user data before it is read.
    // Setting an existing key replaces its value, so a later tracker wins over an earlier one.
    for (const auto& tracker : m_trackers) {
        tracker->OnBeforeTrackEvent(eventName);
        tracker->PopulateExtraEventData(eventName, m_eventDataDict);
        tracker->GetUserData().Populate(m_userDataDict);
    }
    // Sending directly is allowed only with an empty queue, or a new event would overtake older
    // ones. With three events waiting, this one becomes the fourth.
    if (m_conversionData->CanTrack() && m_eventsToTrack->Count() == 0) {
        InternalTrackEvent(eventName, m_userDataDict, m_eventDataDict, endpoint, m_sessionId);
        return;
    }
    // The session id is stored too, so the event is later sent under the session in which it
    // happened.
    m_eventsToTrack->Enqueue(eventName, &m_eventDataDict, &m_userDataDict, endpoint, m_sessionId);
    m_eventsToTrack->Save();
    // An event may be queued merely because older ones wait; only missing conversion data calls
    // for a retry.
    if (!m_conversionData->HasReceivedData()) RetryConversionData();
}

void AnalyticsModule::InternalTrackEvent(const std::string& eventName, AnalyticsDictionary& userData,
                                         const AnalyticsDictionary& eventData, ETrackingEndpoint endpoint,
                                         int64_t sessionId) {
    ANALYTICS_DEBUG_LOG(fmt::format("InternalTrackEvent [{}]: {}\nEventData:\n{}", EndpointName(endpoint), eventName,
                                    LogDictionary(eventData)));
    switch (endpoint) {
    case ETrackingEndpoint::AMPLITUDE:
        // Conversion data is merged at sending time, so an event queued before the attribution
        // arrived still carries it. This writes into the caller's userData.
        m_conversionData->Populate(userData);
        m_amplitude->TrackEvent(eventName, eventData, userData, sessionId);
        // Firebase counts the same events (event data only), so both services see the whole game.
        if (m_firebase->ReceivesModuleEvents()) m_firebase->TrackEvent(eventName, eventData);
        break;
    // AppsFlyer and Firebase receive neither the user data nor the session id.
    case ETrackingEndpoint::APPSFLYER:
        m_appsFlyer->TrackEvent(eventName, eventData);
        break;
    case ETrackingEndpoint::FIREBASE:
        m_firebase->TrackEvent(eventName, eventData);
        break;
    }
}

void AnalyticsModule::TryTrackAllPendingEvents() {
    const bool canTrack = m_conversionData->CanTrack();
    const bool hasPending = m_eventsToTrack->Count() > 0;
    ANALYTICS_DEBUG_LOG(std::string("TryTrackAllPendingEvents :: Conversion data is ready to be tracked? ") +
                        TrueFalse(canTrack) + " :: Has pending event? " + TrueFalse(hasPending));
    // Nothing is sent here: 200 waiting events take 200 ticks, which spreads the work over frames.
    if (canTrack && hasPending) m_isPendingStepEnabled = true;
}

void AnalyticsModule::OnEnable() {
    Scrumble::Game::GameTick::Register(Scrumble::Game::TickPhase::Analytics, this, &AnalyticsModule::SendOnePending);
}

// Must name the same phase, object and method as OnEnable.
void AnalyticsModule::OnDisable() {
    Scrumble::Game::GameTick::Unregister(Scrumble::Game::TickPhase::Analytics, this, &AnalyticsModule::SendOnePending);
}

void AnalyticsModule::SendOnePending() {
    if (!m_isPendingStepEnabled) return;
    if (m_conversionData->CanTrack() && m_eventsToTrack->Count() > 0) {
        // Everything needed is copied out of the queue's record before sending, so later steps do
        // not depend on this pointer.
        const TrackEventCacheData* pending = m_eventsToTrack->Dequeue();
        const std::string eventName = pending->eventName;
        const ETrackingEndpoint endpoint = pending->endPoint;
        // Events stored by an older version carry no session: they go with the current one.
        const int64_t sessionId = pending->sessionId > 0 ? pending->sessionId : m_sessionId;
        ANALYTICS_DEBUG_LOG("Track Pending Event: " + eventName + " :: Remaining: " +
                            std::to_string(m_eventsToTrack->Count()));
        AnalyticsDictionary userData = pending->GetUserData();
        const AnalyticsDictionary eventData = pending->GetEventData();
        InternalTrackEvent(eventName, userData, eventData, endpoint, sessionId);
        // Saving before the send instead would lose the event if the process ended in between.
        m_eventsToTrack->Save();
    }
    // Lowered in the same tick that sends the last event. If tracking is not possible and events
    // remain, the flag stays up and the next tick checks again.
    if (m_eventsToTrack->Count() == 0) m_isPendingStepEnabled = false;
}

void AnalyticsModule::TrackRevenue(const std::string& itemId, int32_t quantity, float priceInUsd) {
    ANALYTICS_DEBUG_LOG(fmt::format("TrackRevenue [{}]:\nQuantity: {}\nPrice in USD: {}", itemId, quantity, priceInUsd));
    // Revenue reported before the adapter exists is logged but not queued.
    if (m_amplitude) m_amplitude->TrackRevenue(itemId, quantity, priceInUsd);
}

// --- User data ----------------------------------------------------------------

const AnalyticsDictionary& AnalyticsModule::GetAllUserData() {
    // Cleared before the check, so a failed call returns an empty map rather than old values.
    m_allUserData.Clear();
    if (!m_isInitialized || !m_instance) {
        Engine::Log::Error("Analytics Module needs to be initialized!");
        return m_allUserData;
    }
    for (const auto& tracker : m_instance->m_trackers) tracker->GetUserData().Populate(m_allUserData);
    // Comes last, so conversion data replaces a tracker's value under the same key.
    m_instance->m_conversionData->Populate(m_allUserData);
    return m_allUserData;
}

AnalyticsValue AnalyticsModule::GetUserData(std::string_view key) {
    // Each call rebuilds the whole map; to read several keys, call GetAllUserData once. A key
    // stored with a null value counts as found and logs nothing.
    if (const AnalyticsValue* value = GetAllUserData().Find(key)) return *value;
    ANALYTICS_DEBUG_LOG("Not found value for key: " + std::string(key));
    return AnalyticsValue();
}

// The returned text is one shared buffer that the next call overwrites, so use or copy it at once.
const std::string& AnalyticsModule::LogDictionary(const AnalyticsDictionary& map) {
    m_stringBuilder.clear();
    for (const AnalyticsDictionary::Entry& entry : map) {
        m_stringBuilder += entry.key;
        m_stringBuilder += ": ";
        entry.value.AppendText(m_stringBuilder);
        m_stringBuilder += '\n';
    }
    return m_stringBuilder;
}

} // namespace QuillonModules::Analytics
