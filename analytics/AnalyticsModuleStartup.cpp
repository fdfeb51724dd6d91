// The module's start-up and the settling of the install attribution: creation, settings,
// stored queue and conversion data, trackers, advertising identifier, services, first session,
// and the count-down after which events stop waiting for conversion data.
#include "analytics/AnalyticsModule.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "analytics/AScriptableTracker.h"
#include "analytics/AmplitudeAdapter.h"
#include "analytics/AnalyticsDebug.h"
#include "analytics/AnalyticsModuleSettings.h"
#include "analytics/AnalyticsModuleTracker.h"
#include "analytics/AnalyticsServices.h"
#include "analytics/AppsFlyerAdapter.h"
#include "analytics/ConversionData.h"
#include "analytics/FacebookAdapter.h"
#include "analytics/FirebaseAdapter.h"
#include "analytics/TextChecks.h"
#include "analytics/TrackEventCacheDataQueue.h"
#include "analytics/UserDataLoader.h"
#include "engine/GameObject.h"
#include "engine/MainThread.h"
#include "engine/Time.h"

namespace QuillonModules::Analytics {

namespace {
const char* TrueFalse(bool value) { return value ? "True" : "False"; }

float RealTimeSinceStartup() { return static_cast<float>(Engine::Time::RealTime()); }
} // namespace

// Wraps the real start-up task in a second one that completes whatever happened. Faults and
// cancellation end as log lines here, so a caller cannot tell failure from success by the returned
// task. The outcome is shared because the continuation may run long after this function has
// returned.
AnalyticsTask AnalyticsModule::Initialize(std::optional<std::string> customUserId) {
    auto outcome = std::make_shared<TaskCompletionSource>();
    InternalInitialize(std::move(customUserId)).ContinueWith([outcome](const AnalyticsTask& startup) {
        if (startup.IsFaulted()) {
            for (const std::exception_ptr& failure : startup.Exceptions()) ANALYTICS_DEBUG_EXCEPTION(failure);
        } else if (startup.IsCanceled()) {
            ANALYTICS_DEBUG_WARNING("Initialization Canceled!");
        }
        outcome->TrySetCompleted();
    });
    return outcome->task();
}

// Hands back one of three tasks: an already completed one after a finished start-up, the running
// one while start-up is under way, or a new one for a freshly created module.
AnalyticsTask AnalyticsModule::InternalInitialize(std::optional<std::string> customUserId) {
    if (m_isInitialized) {
        ANALYTICS_DEBUG_ERROR("Analytics Module was already initialized!");
        TaskCompletionSource done;
        done.SetCompleted();
        return done.task();
    }
    // A second call while the first start-up still waits would create a second module with a
    // second session; it joins the running start-up instead.
    if (m_instance) {
        ANALYTICS_DEBUG_ERROR("Analytics Module is already initializing!");
        return m_instance->m_startup;
    }
    Engine::GameObject* holder = Engine::GameObject::Create("__AnalyticsModule__");
    AnalyticsModule* module = holder->AddComponent<AnalyticsModule>();
    // The instance and its m_startup task are set before the routine is started, so an Initialize
    // call made during start-up finds both and joins.
    m_instance = module;
    auto done = std::make_shared<TaskCompletionSource>();
    module->m_startup = done->task();
    module->StartRoutine(module->InstanceInitialize(std::move(customUserId), done));
    return done->task();
}

Engine::Routine AnalyticsModule::InstanceInitialize(std::optional<std::string> customUserId,
                                                    std::shared_ptr<TaskCompletionSource> done) {
    try {
        gameObject()->DontDestroyOnLoad();
        m_isPendingStepEnabled = false;
        m_settings = AnalyticsModuleSettings::Load();
        if (!m_settings)
            throw std::runtime_error("No analytics settings asset '" +
                                     std::string(AnalyticsModuleSettings::SETTINGS_RESOURCE_PATH) + "'");
        m_eventsToTrack = TrackEventCacheDataQueue::Load();
        m_conversionData = UserDataLoader::Load<ConversionData>(std::string(ConversionData::PLAYER_PREFS_KEY));
        ANALYTICS_DEBUG_LOG("Pending events? " + std::to_string(m_eventsToTrack->Count()) +
                            "\nhas Conversion Data? " + TrueFalse(m_conversionData->HasReceivedData()) +
                            "\nConversion Data is ready to be tracked? " + TrueFalse(m_conversionData->CanTrack()));
        m_amplitude = std::make_unique<AmplitudeAdapter>();
        m_appsFlyer = std::make_unique<AppsFlyerAdapter>();
        m_facebook = std::make_unique<FacebookAdapter>();
        m_firebase = std::make_unique<FirebaseAdapter>();
        InitializeTrackers();
        RequestIDFA();

        if (!m_idfaCollected.task().IsCompleted())
            co_await Engine::WaitUntil([this] { return m_idfaCollected.task().IsCompleted(); });

        m_amplitude->Initialize(*m_settings, customUserId);
        m_appsFlyer->Initialize(*m_settings, *this, *m_analyticsTracker);
        m_appsFlyerStarted = true; // Initialize starts AppsFlyer for the first session
        m_firebase->Initialize(*m_settings);
        m_facebook->Initialize(*m_settings);
        // A start-up that ends while the application is in the background opens its first
        // session on the next resume instead.
        m_sessionsFollowPause = true;
        if (!m_isPaused) StartSession();
        m_isInitialized = true;
        for (const auto& tracker : m_trackers) tracker->Initialize();
        StartRoutine(ConversionDataCountdown());
        // Events left by an earlier run that had its conversion data already would otherwise
        // never be drained: nothing else starts the drain once the data is settled.
        if (m_conversionData->CanTrack() && m_eventsToTrack->Count() > 0) TryTrackAllPendingEvents();
    } catch (...) {
        done->TrySetException(std::current_exception());
        co_return;
    }
    done->TrySetCompleted();
}

// Works on its own copy of the settings' list, so sorting leaves the order in the settings
// untouched. The module tracker is looked up before the sort, so if there are several, the first
// one listed is taken; the raw pointer survives sorting because only the shared pointers move, not
// the trackers.
void AnalyticsModule::InitializeTrackers() {
    ANALYTICS_DEBUG_LOG("Initializing Trackers");
    m_trackers = m_settings->trackers;
    const auto moduleTracker = std::find_if(m_trackers.begin(), m_trackers.end(), [](const auto& tracker) {
        return dynamic_cast<AnalyticsModuleTracker*>(tracker.get()) != nullptr;
    });
    if (moduleTracker == m_trackers.end())
        throw std::runtime_error("The analytics settings list no AnalyticsModuleTracker");
    m_analyticsTracker = static_cast<AnalyticsModuleTracker*>(moduleTracker->get());
    // Lower values come first and equal ones keep their listed order: trackers A, B, C with orders
    // 10, 0, 10 end up as B, A, C.
    std::stable_sort(m_trackers.begin(), m_trackers.end(), [](const auto& a, const auto& b) {
        return a->executionOrder() < b->executionOrder();
    });
    for (const auto& tracker : m_trackers) tracker->InternalInitialize(*this);
}

void AnalyticsModule::RequestIDFA() {
    ANALYTICS_DEBUG_LOG("Requesting IDFA");
    // The answer may come after the module is destroyed, so the callback holds an engine
    // reference, checked before use, and a copy of the thread id instead of reading either through
    // this.
    const Engine::Ref<AnalyticsModule> self(this);
    const std::thread::id mainThread = m_mainThread;
    const bool supported = AnalyticsServices::Platform().RequestAdvertisingIdentifierAsync(
        [self, mainThread](const std::string& advertisingId, bool trackingEnabled, const std::string& error) {
            // Captures the texts by value, because the references passed to the callback need not
            // outlive it once the work is posted.
            auto collect = [self, advertisingId, trackingEnabled, error] {
                if (AnalyticsModule* module = self.Get()) module->CollectIDFA(advertisingId, trackingEnabled, error);
            };
            // The platform may answer at once on the main thread or later on one of its own.
            if (std::this_thread::get_id() == mainThread) {
                collect();
            } else {
                Engine::MainThread::Post(std::move(collect));
            }
        });
    // No callback is expected in this case, so an empty answer is given here; otherwise
    // InstanceInitialize would wait for ever.
    if (!supported) CollectIDFA("", false, "");
}

void AnalyticsModule::CollectIDFA(const std::string& advertisingId, bool trackingEnabled, const std::string& error) {
    if (m_idfaCollected.task().IsCompleted()) {
        ANALYTICS_DEBUG_WARNING("The advertising identifier arrived twice; the second answer is ignored");
        return;
    }
    const bool usable = !TextChecks::IsBlank(advertisingId) && trackingEnabled && error.empty();
    m_facebook->SetCollectAdvertiserID(usable);
    const std::string idfa = usable ? advertisingId : std::string(EMPTY_IDFA_GAID);
    // A platform without an advertising id answers with an error every time: developer detail.
    if (!error.empty()) ANALYTICS_DEBUG_LOG("Error while getting IDFA | GAID: " + error);
    ANALYTICS_DEBUG_LOG("CollectIDFA :: idfa: " + idfa + " | advertisingId: " + advertisingId +
                        " | trackingEnabled: " + TrueFalse(trackingEnabled));
    m_analyticsTracker->SetIDFA_GAID(idfa);
    m_idfaCollected.SetCompleted();
}

Engine::Routine AnalyticsModule::ConversionDataCountdown() {
    const float startTime = RealTimeSinceStartup();
    while (!m_conversionData->CanTrack()) {
        co_await Engine::WaitFrame();
        if (RealTimeSinceStartup() - startTime >= CONVERSION_DATA_TIMEOUT) {
            ANALYTICS_DEBUG_LOG("ConversionData Timed out!"); // the usual end without an AppsFlyer key
            m_conversionData->DoTimeout();
            TryTrackAllPendingEvents();
        }
    }
}

// Calls before the stored record is loaded are ignored, as are repeats once data has been
// received, including data from an earlier run.
void AnalyticsModule::UpdateAppsFlyerConversionData(const std::string& conversionData) {
    if (!m_conversionData) return;
    const bool hasData = m_conversionData->HasReceivedData();
    ANALYTICS_DEBUG_LOG("UpdateAppsFlyerConversionData: " + conversionData +
                        " :: Has Conversion Data? " + TrueFalse(hasData));
    if (hasData) return;
    // The record is filled before the tracker reports its events, so they are built with the
    // attribution in place; the drain of held-back events is started last.
    m_conversionData->SetConversionData(conversionData);
    m_analyticsTracker->OnConversionDataReceived();
    TryTrackAllPendingEvents();
}

void AnalyticsModule::RetryConversionData() {
    // A retry must not start AppsFlyer again: that would send another session and start another
    // fetch chain for every held-back event. AppsFlyer keeps one fetch with its own backoff.
    ANALYTICS_DEBUG_LOG("RetryConversionData :: asking AppsFlyer for the conversion data again");
    m_appsFlyer->RetryConversionData();
}

} // namespace QuillonModules::Analytics
