// The running module: holding events back, draining them one per frame, routing to the
// endpoints, sessions across pause, resume and quit, and the combined user data.
#include <gtest/gtest.h>

#include "analytics/AnalyticsModuleTracker.h"
#include "analytics/ConversionData.h"
#include "analytics/TrackEventCacheDataQueue.h"
#include "engine/Prefs.h"
#include "tests/analytics/AnalyticsTestSupport.h"

using namespace AnalyticsTesting;
using Engine::LogLevel;
using Json = nlohmann::ordered_json;

namespace {

// Drives a running analytics module through fake services and checks what arrives there and when.
// A test starts the module, reports events through a recording tracker, moves time with frame
// steps, and sends pause, resume and quit through the world. Until conversion data arrives or the
// wait for it times out, reported events collect in a stored queue. After that one event leaves
// per frame, and new ones go out directly once the queue is empty. StartSettled brings a test to
// that last state, while StartModule alone leaves it in the first.
class AnalyticsModuleTest : public AnalyticsTest {
protected:
    // AnalyticsModuleTracker has to be listed, because start-up fails without it. The recording
    // tracker reports nothing by itself, so the queue counts below hold just the module's own
    // events and what a test reports.
    AnalyticsModuleTest() { WriteSettings({{"AnalyticsModuleTracker", "AnalyticsModuleTracker"}, {"RecordingTracker", "RecordingTracker"}}); }

    int Waiting() const { return AnalyticsModule::Instance()->PendingEvents()->Count(); }
    void DeliverConversionData(const std::string& json = R"({"media_source":"ads","campaign":"spring"})") {
        fake.receiver->OnConversionDataSuccess(json);
    }
    // Starts, settles the conversion data and drains everything, so later events go out directly.
    AnalyticsModule* StartSettled() {
        AnalyticsModule* module = StartModule();
        DeliverConversionData();
        // Waiting() is read once, before the first frame, and one event leaves per frame, so
        // exactly that many frames empty the queue.
        Step(Waiting());
        // Only these three records start afresh. The counter appsFlyerStarts and the list
        // amplitudeSessions keep what start-up added, so a test that checks them after
        // StartSettled must count the first session too.
        fake.amplitudeEvents.clear();
        fake.appsFlyerEvents.clear();
        fake.calls.clear();
        return module;
    }
    // Needs at least one recorded Amplitude event, since back() on an empty container is
    // undefined.
    const FakeAnalyticsServices::AmplitudeEvent& LastAmplitude() const { return fake.amplitudeEvents.back(); }
};

TEST_F(AnalyticsModuleTest, FreshInstallHoldsEverythingBackUntilConversionData) {
    AnalyticsModule* module = StartModule();
    ASSERT_TRUE(AnalyticsModule::isInitialized());
    EXPECT_TRUE(module->HasOpenSession());
    EXPECT_TRUE(fake.amplitudeEvents.empty());
    ASSERT_EQ(Waiting(), 2);
    EXPECT_EQ(module->PendingEvents()->At(0).eventName, "LAUNCH_FIRST_TIME");
    EXPECT_EQ(module->PendingEvents()->At(1).eventName, "LAUNCH_SESSION_STARTED");
    EXPECT_EQ(fake.appsFlyerStarts, 1); // one start per session
    EXPECT_EQ(fake.appsFlyerRetries, 2); // each held-back event asks again; AppsFlyer keeps one fetch
    // The queue is in the preferences while it still waits, which is how its events can outlive
    // this run.
    EXPECT_NE(Engine::Prefs::GetString("Analytics_Events_To_Track").find("LAUNCH_SESSION_STARTED"), std::string::npos);
    EXPECT_FALSE(module->IsPendingStepEnabled());
    Step(5);
    EXPECT_TRUE(fake.amplitudeEvents.empty()); // nothing drains while attribution is pending

    DeliverConversionData();
    EXPECT_EQ(fake.appsFlyerRetries, 2); // data received: no more retries
    EXPECT_EQ(fake.appsFlyerStarts, 1);
    // The two held-back launch events plus two install reports, one for Amplitude and one for
    // AppsFlyer, make four.
    ASSERT_EQ(Waiting(), 4);
    EXPECT_TRUE(module->IsPendingStepEnabled());
    // Adding up both services shows the rate whichever endpoint an event is for: one in total
    // after frame 1, three after frame 3, with the last still waiting and the drain still on.
    for (int frame = 1; frame <= 3; ++frame) {
        Step();
        EXPECT_EQ(static_cast<int>(fake.amplitudeEvents.size() + fake.appsFlyerEvents.size()), frame);
        EXPECT_TRUE(module->IsPendingStepEnabled());
    }
    Step(); // the frame that sends the last one switches the drain off
    EXPECT_FALSE(module->IsPendingStepEnabled());
    EXPECT_EQ(fake.AmplitudeEventTypes(),
              (std::vector<std::string>{"LAUNCH_FIRST_TIME", "LAUNCH_SESSION_STARTED", "INSTALL_PARAMETERS_RECEIVED"}));
    ASSERT_EQ(fake.appsFlyerEvents.size(), 1u);
    EXPECT_EQ(fake.appsFlyerEvents[0].name, "INSTALL_PARAMETERS_RECEIVED");
    // The emptied queue is written back as well. If the old contents stayed in the preferences,
    // the next launch would send the same events again.
    EXPECT_EQ(Engine::Prefs::GetString("Analytics_Events_To_Track"), "{\"m_data\":[]}");

    // Held back: texts, and the user data of the moment it was reported plus the conversion data of now.
    const auto& started = fake.amplitudeEvents[1];
    // Properties of an event that went through the queue arrive as texts, so the count is "1" and
    // the flag "False".
    EXPECT_EQ(started.properties, (Json{{"session_during_day", "1"}, {"time_since_last", "0"}, {"session_interrupted", "False"}}));
    EXPECT_EQ(started.userProperties["session"], "1");
    EXPECT_EQ(started.userProperties["media_source"], "ads");

    // Settled and nothing waiting: out at once, with its own types.
    const AnalyticsDictionary count{{"count", int32_t{3}}};
    Recorder()->Report("direct", &count);
    EXPECT_EQ(LastAmplitude().type, "direct");
    EXPECT_EQ(LastAmplitude().properties, (Json{{"count", 3}}));
    // This event skipped the queue, so the session count is the number 1 here and not the text "1"
    // seen above.
    EXPECT_EQ(LastAmplitude().userProperties["session"], 1);
    EXPECT_EQ(LastAmplitude().userProperties["campaign"], "spring");
}

TEST_F(AnalyticsModuleTest, TimeoutDrainsOneEventPerFrameAndLaterWaitersRetryAppsFlyer) {
    AnalyticsModule* module = StartModule();
    Recorder()->Report("third");
    ASSERT_EQ(Waiting(), 3);
    // The limit lies at about a minute: after 59.5 s the three events still wait, and 0.6 s more
    // bring the total to 60.1 s and end the wait.
    Frames().Step(59.5f);
    EXPECT_FALSE(Logged(LogLevel::Debug, "ConversionData Timed out!"));
    EXPECT_EQ(Waiting(), 3);

    Frames().Step(0.6f); // times out and starts the drain in the same frame
    EXPECT_EQ(CountLogged(LogLevel::Debug, "ConversionData Timed out!"), 1);
    EXPECT_TRUE(module->Conversion()->HasTimedOut());
    EXPECT_EQ(fake.AmplitudeEventTypes(), std::vector<std::string>{"LAUNCH_FIRST_TIME"});

    // Still draining, so a new event waits behind, and retries AppsFlyer: no data yet.
    const int retries = fake.appsFlyerRetries;
    // One of the three events left with the time-out, so this one brings the count back to three.
    // Two frames then send the older pair, and a third sends this one and switches the drain off.
    Recorder()->Report("late");
    EXPECT_EQ(Waiting(), 3);
    EXPECT_EQ(fake.appsFlyerRetries, retries + 1);
    EXPECT_EQ(fake.appsFlyerStarts, 1);
    Step(2);
    EXPECT_TRUE(module->IsPendingStepEnabled());
    Step();
    EXPECT_FALSE(module->IsPendingStepEnabled());
    EXPECT_EQ(fake.AmplitudeEventTypes(),
              (std::vector<std::string>{"LAUNCH_FIRST_TIME", "LAUNCH_SESSION_STARTED", "third", "late"}));

    // Drained: new events go out directly, without retries.
    Recorder()->Report("direct");
    EXPECT_EQ(LastAmplitude().type, "direct");
    EXPECT_EQ(fake.appsFlyerRetries, retries + 1);
    // A further 180 frames give a repeated time-out the chance to show up, but the line must still
    // be there just once.
    Step(60 * 3);
    EXPECT_EQ(CountLogged(LogLevel::Debug, "ConversionData Timed out!"), 1);
}

TEST_F(AnalyticsModuleTest, AnEventWaitsBehindOlderOnesEvenWhenDataIsSettled) {
    StartModule();
    DeliverConversionData();
    Step(2); // two of four sent
    ASSERT_EQ(Waiting(), 2);
    const std::size_t sent = fake.amplitudeEvents.size();
    // The two install reports are still queued at this point. Sending the new event at once would
    // put it ahead of them, so it joins the end as the third and leaves in the third frame.
    Recorder()->Report("newest");
    EXPECT_EQ(fake.amplitudeEvents.size(), sent);
    EXPECT_EQ(Waiting(), 3);
    Step(3);
    EXPECT_EQ(LastAmplitude().type, "newest");
    EXPECT_EQ(Waiting(), 0);
}

TEST_F(AnalyticsModuleTest, EndpointsGetEventDataAloneAndAmplitudeGetsEveryone) {
    StartSettled();
    // With this set, the tracker adds "extra" to the data of the events it reports, so the
    // expected values below end with it.
    Recorder()->addExtra = true;
    // A boolean, a null, a number and a key with a space, because the services get them in
    // different forms. AppsFlyer receives texts, so true becomes "True" and null an empty text,
    // while the JSON for Amplitude keeps the types.
    const AnalyticsDictionary data{{"win", true}, {"none", nullptr}, {"level name", int32_t{3}}};
    Recorder()->Report("to_appsflyer", &data, ETrackingEndpoint::APPSFLYER);
    Recorder()->Report("to_firebase", &data, ETrackingEndpoint::FIREBASE);
    Recorder()->Report("to_amplitude", &data, ETrackingEndpoint::AMPLITUDE);
    // A value outside the named endpoints reaches neither AppsFlyer nor Amplitude, as the counts
    // of one each show. It is still logged, with its number in place of a name.
    Recorder()->Report("to_nowhere", &data, static_cast<ETrackingEndpoint>(7));

    ASSERT_EQ(fake.appsFlyerEvents.size(), 1u);
    // The comparison is exact, so user data slipping in among the values would fail it. The
    // combined user data is expected with the Amplitude event further down.
    EXPECT_EQ(fake.appsFlyerEvents[0].values,
              (std::vector<std::pair<std::string, std::string>>{{"win", "True"}, {"none", ""}, {"level name", "3"}, {"extra", "added"}}));
    EXPECT_TRUE(fake.pendingDependencyCheck.has_value()); // Firebase waits for its check
    ASSERT_EQ(fake.amplitudeEvents.size(), 1u);
    const auto& amplitude = fake.amplitudeEvents[0];
    EXPECT_EQ(amplitude.properties, (Json{{"win", true}, {"none", nullptr}, {"level name", 3}, {"extra", "added"}}));
    for (const char* key : {"app", "uuid", "appsflyer_id", "idfa_gaid", "cohort_day", "session", "last_seen",
                            "analytics_module_version", "media_source", "campaign"})
        EXPECT_TRUE(amplitude.userProperties.contains(key)) << key;
    EXPECT_EQ(amplitude.userProperties["appsflyer_id"], "1700000000000-1234567");
    EXPECT_TRUE(Logged(LogLevel::Debug, "InternalTrackEvent [7]: to_nowhere"));
    EXPECT_TRUE(Logged(LogLevel::Debug, "InternalTrackEvent [AMPLITUDE]: to_amplitude\nEventData:\nwin: True\nnone: \nlevel name: 3\nextra: added\n"));
}

TEST_F(AnalyticsModuleTest, PauseEndsTheSessionAndResumeStartsANewOne) {
    AnalyticsModule* module = StartSettled();
    world->NotifyPause(true);
    EXPECT_FALSE(module->HasOpenSession());
    // The whole list is compared, so the order counts. The tracker hears of the pause first, then
    // the user properties are cleared and set again for the completed event, and the upload comes
    // last so that it can include that event.
    EXPECT_EQ(fake.calls, (std::vector<std::string>{
                              "tracker.OnApplicationPause true",
                              "tracker.OnBeforeTrackEvent LAUNCH_SESSION_COMPLETED",
                              "amplitude.ClearUserProperties", "amplitude.SetUserProperties",
                              "amplitude.LogEvent LAUNCH_SESSION_COMPLETED", "amplitude.UploadEvents"}));
    EXPECT_TRUE(Logged(LogLevel::Debug, "OnApplicationPause? True"));
    EXPECT_TRUE(Logged(LogLevel::Debug, "End Session: hasInterruptionToken = False"));

    fake.calls.clear();
    world->NotifyPause(false);
    EXPECT_TRUE(module->HasOpenSession());
    const auto started = std::find(fake.calls.begin(), fake.calls.end(), "amplitude.LogEvent LAUNCH_SESSION_STARTED");
    const auto told = std::find(fake.calls.begin(), fake.calls.end(), "tracker.OnApplicationPause false");
    ASSERT_NE(started, fake.calls.end());
    EXPECT_LT(started, told);

    fake.calls.clear();
    // The session is already open, so a repeated resume must not start another. The two logged
    // lines are one from the real resume and one from this call.
    world->NotifyPause(false); // a second resume only logs
    EXPECT_TRUE(fake.calls.empty());
    EXPECT_EQ(CountLogged(LogLevel::Debug, "OnApplicationPause? False"), 2);

    // Quitting with an open session ends it and uploads, as a pause does. The second quit finds it
    // closed, which keeps one session from being completed twice.
    world->NotifyQuit();
    EXPECT_EQ(fake.calls.back(), "amplitude.UploadEvents");
    fake.calls.clear();
    world->NotifyQuit(); // no session open: only the line
    EXPECT_TRUE(fake.calls.empty());
    EXPECT_TRUE(Logged(LogLevel::Debug, "OnApplicationQuit :: m_hasOpenSession = False"));
}

TEST_F(AnalyticsModuleTest, EventsWhilePausedWaitInTheirTracker) {
    StartSettled();
    world->NotifyPause(true);
    Recorder()->Report("while_paused");
    // No session is open during a pause, so the recorder keeps the event itself and it enters
    // neither the queue nor a service.
    EXPECT_EQ(Recorder()->EventsBeforeSession().size(), 1u);
    world->NotifyPause(false);
    EXPECT_EQ(LastAmplitude().type, "LAUNCH_SESSION_STARTED"); // the module's own tracker, not this one
    // The recorder gives up its kept events when it next reports. The new event goes first and the
    // older one follows, so Amplitude sees "next" before "while_paused".
    Recorder()->Report("next");
    const auto types = fake.AmplitudeEventTypes();
    EXPECT_EQ(std::vector<std::string>(types.end() - 2, types.end()), (std::vector<std::string>{"next", "while_paused"}));
    EXPECT_TRUE(Recorder()->EventsBeforeSession().empty());
}

TEST_F(AnalyticsModuleTest, ConversionDataWhilePausedWaitsInTheModuleTracker) {
    AnalyticsModule* module = StartModule();
    world->NotifyPause(true);
    DeliverConversionData();
    auto* moduleTracker = dynamic_cast<AnalyticsModuleTracker*>(TrackerAssets::Find("AnalyticsModuleTracker").get());
    // Both install reports are kept, with Amplitude's at index 0 and AppsFlyer's at index 1.
    ASSERT_EQ(moduleTracker->EventsBeforeSession().size(), 2u);
    EXPECT_EQ(moduleTracker->EventsBeforeSession()[1].endPoint, ETrackingEndpoint::APPSFLYER);
    world->NotifyPause(false);
    const auto* queue = module->PendingEvents();
    // The six entries are the first launch, the start and the end of the first session, the start
    // of the second at index 3, and then the two kept install reports in their old order. The
    // module tracker's own started event is what releases them, so they follow it. No frame is
    // stepped, so nothing has drained.
    ASSERT_EQ(queue->Count(), 6);
    EXPECT_EQ(queue->At(3).eventName, "LAUNCH_SESSION_STARTED");
    EXPECT_EQ(queue->At(4).eventName, "INSTALL_PARAMETERS_RECEIVED");
    EXPECT_EQ(queue->At(5).endPoint, ETrackingEndpoint::APPSFLYER);
}

TEST_F(AnalyticsModuleTest, AnActiveInterruptionTokenMarksTheSession) {
    StartSettled();
    world->NotifyPause(true);
    // Has to come before the resume, because the token is looked at while the session starts.
    Recorder()->SetInterrupting(true);
    world->NotifyPause(false);
    EXPECT_TRUE(Logged(LogLevel::Debug, "Start Session: hasInterruptionToken = True"));
    EXPECT_EQ(LastAmplitude().properties["session_interrupted"], true);
    // The interrupted session still counts as the second one, but the uninterrupted count stays at
    // the one from start-up.
    EXPECT_EQ(AnalyticsModule::GetUserData("session"), AnalyticsValue(int32_t{2}));
    EXPECT_EQ(AnalyticsModule::GetUserData("session_uninterrupted"), AnalyticsValue(int32_t{1}));
}

TEST_F(AnalyticsModuleTest, SessionTimeIsRealTimeCutToWholeSeconds) {
    StartSettled();
    Frames().Step(95.7f);
    world->NotifyPause(true);
    EXPECT_EQ(LastAmplitude().type, "LAUNCH_SESSION_COMPLETED");
    EXPECT_EQ(LastAmplitude().properties["session_time"], 95);
    EXPECT_EQ(LastAmplitude().properties["session_during_day"], 1);
    EXPECT_EQ(AnalyticsModule::GetUserData("time_spent_in_game"), AnalyticsValue(int32_t{95}));
    world->NotifyPause(false);
    Frames().Step(10.2f);
    world->NotifyPause(true);
    EXPECT_EQ(LastAmplitude().properties["session_time"], 10);
    // Each session adds its own whole seconds to the total: 95 + 10 = 105.
    EXPECT_EQ(AnalyticsModule::GetUserData("time_spent_in_game"), AnalyticsValue(int32_t{105}));
}

TEST_F(AnalyticsModuleTest, AMinimisedSpellSplitsTheRunIntoTwoSessionsWithTheirOwnIds) {
    StartSettled();
    const int64_t firstId = AnalyticsModule::Instance()->SessionId();
    EXPECT_EQ(firstId, AnalyticsClock::UnixMilliseconds()); // the session's start in ms
    Frames().Step(20.4f);
    world->NotifyPause(true); // minimised
    // Two clocks have to move here. Frame steps feed the session time, while session ids come from
    // AnalyticsClock, which needs its own advance.
    Frames().Step(30.f);
    AnalyticsClock::Advance(std::chrono::seconds(30));
    world->NotifyPause(false); // restored
    Frames().Step(12.8f);
    world->NotifyQuit();

    std::vector<std::pair<std::string, int64_t>> sessions;
    for (const auto& e : fake.amplitudeEvents) sessions.emplace_back(e.type, e.sessionId);
    const int64_t secondId = AnalyticsModule::Instance()->SessionId();
    EXPECT_GE(secondId - firstId, 30000);
    EXPECT_EQ(sessions, (std::vector<std::pair<std::string, int64_t>>{{"LAUNCH_SESSION_COMPLETED", firstId},
                                                                      {"LAUNCH_SESSION_STARTED", secondId},
                                                                      {"LAUNCH_SESSION_COMPLETED", secondId}}));
    // StartSettled does not clear this list, so the first id from start-up is still in it.
    EXPECT_EQ(fake.amplitudeSessions, (std::vector<int64_t>{firstId, secondId}));
    EXPECT_EQ(fake.appsFlyerStarts, 2); // AppsFlyer hears of the new session too
    EXPECT_EQ(fake.amplitudeEvents[0].properties["session_time"], 20);
    EXPECT_EQ(fake.amplitudeEvents[2].properties["session_time"], 12); // the 30 s away are in no session
    // Seconds are cut per session, giving 20 + 12 = 32. Adding the raw 20.4 and 12.8 first would
    // make 33.2, and so 33.
    EXPECT_EQ(AnalyticsModule::GetUserData("time_spent_in_game"), AnalyticsValue(int32_t{32}));
}

TEST_F(AnalyticsModuleTest, AHeldBackEventKeepsTheSessionItWasReportedIn) {
    AnalyticsModule* module = StartModule();
    const int64_t firstId = module->SessionId();
    world->NotifyPause(true);
    // Ids are start times in milliseconds, so without this step both sessions could get the same
    // one.
    AnalyticsClock::Advance(std::chrono::seconds(5));
    world->NotifyPause(false);
    const int64_t secondId = module->SessionId();
    ASSERT_GT(secondId, firstId);
    // Stored with the queue, so a later launch sends them under their own session too.
    EXPECT_NE(Engine::Prefs::GetString("Analytics_Events_To_Track").find("\"sessionId\":" + std::to_string(firstId)), std::string::npos);
    DeliverConversionData();
    Step(Waiting());
    std::vector<std::pair<std::string, int64_t>> sessions;
    for (const auto& e : fake.amplitudeEvents) sessions.emplace_back(e.type, e.sessionId);
    // Six events were waiting but five appear, because one install report went to AppsFlyer. The
    // completed event keeps the first id although the second session was open when it was sent.
    EXPECT_EQ(sessions, (std::vector<std::pair<std::string, int64_t>>{{"LAUNCH_FIRST_TIME", firstId},
                                                                      {"LAUNCH_SESSION_STARTED", firstId},
                                                                      {"LAUNCH_SESSION_COMPLETED", firstId},
                                                                      {"LAUNCH_SESSION_STARTED", secondId},
                                                                      {"INSTALL_PARAMETERS_RECEIVED", secondId}}));
}

TEST_F(AnalyticsModuleTest, UserDataQueriesAndRevenue) {
    // Before the module is started, the query answers with an empty dictionary and an error line.
    EXPECT_TRUE(AnalyticsModule::GetAllUserData().Empty());
    EXPECT_TRUE(Logged(LogLevel::Error, "Analytics Module needs to be initialized!"));
    AnalyticsModule* module = StartSettled();
    EXPECT_TRUE(AnalyticsModule::GetUserData("nobody_has_this").IsNull());
    EXPECT_TRUE(Logged(LogLevel::Debug, "Not found value for key: nobody_has_this"));
    EXPECT_EQ(AnalyticsModule::GetUserData("media_source"), AnalyticsValue("ads"));
    // Addresses are compared: both calls return a reference to one dictionary, not a new one each
    // time.
    EXPECT_EQ(&AnalyticsModule::GetAllUserData(), &AnalyticsModule::GetAllUserData());

    world->NotifyPause(true); // revenue ignores the session
    module->TrackRevenue("gems_100", 2, 0.99f);
    ASSERT_EQ(fake.revenues.size(), 1u);
    // The price is widened from float to double, which gives about 0.99000001. A plain 0.99 in the
    // expected value would not be equal to it.
    EXPECT_EQ(fake.revenues[0], std::make_tuple(std::string("gems_100"), 2, static_cast<double>(0.99f)));
    EXPECT_TRUE(Logged(LogLevel::Debug, "TrackRevenue [gems_100]:\nQuantity: 2\nPrice in USD: 0.99"));
}

} // namespace
