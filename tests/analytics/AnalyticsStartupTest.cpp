// Start-up and attribution: the order of start-up, the advertising identifier, failures, the
// conversion-data count-down across launches, and accepting conversion data once.
#include <gtest/gtest.h>

#include <thread>

#include "analytics/AnalyticsModuleTracker.h"
#include "analytics/ConversionData.h"
#include "analytics/TrackEventCacheDataQueue.h"
#include "engine/GameObject.h"
#include "tests/analytics/AnalyticsTestSupport.h"

using namespace AnalyticsTesting;
using Engine::LogLevel;

namespace {

// Checks how the module starts, how it can fail to start, and how it waits for conversion data
// within one launch and over several. The fake platform can hold back the advertising identifier,
// so a test can look at the module halfway through start-up and then finish it by calling the
// stored callback and stepping a frame. Relaunch stands for closing and reopening the app on the
// same stored data, which lets a test see what one launch leaves for the next. Log lines serve as
// the record of the order of steps.
class AnalyticsStartupTest : public AnalyticsTest {
protected:
    // Counts the module's root objects in the world. A result of 2 would mean that a repeated
    // Initialize built a second module.
    int Modules() const {
        int n = 0;
        for (Engine::GameObject* root : world->RootObjects()) n += root->Name() == "__AnalyticsModule__" ? 1 : 0;
        return n;
    }
    // Lines containing each part, in this order.
    void ExpectInOrder(const std::vector<std::string>& parts) {
        // Each search begins one line after the previous match, so a single line cannot satisfy
        // two parts.
        int at = 0;
        for (const std::string& part : parts) {
            const int found = LineIndex(part, at);
            // ASSERT leaves only this helper, not the calling test, so the checks after the call
            // still run.
            ASSERT_GE(found, 0) << "missing or out of order: " << part;
            at = found + 1;
        }
    }
};

TEST_F(AnalyticsStartupTest, WaitsForTheAdvertisingIdentifierBeforeTheServices) {
    fake.advertisingMode = FakeAnalyticsServices::AdvertisingMode::Deferred;
    StartModule();
    EXPECT_FALSE(AnalyticsModule::isInitialized());
    EXPECT_FALSE(startup.IsCompleted());
    EXPECT_EQ(fake.Count("amplitude.Init "), 0);
    Step(3);
    EXPECT_FALSE(AnalyticsModule::isInitialized());

    // The platform answers on a thread of its own; start-up goes on on the main thread.
    std::thread platform([callback = *fake.pendingAdvertisingId] { callback("AB12-CD34", true, ""); });
    // After the join the callback has certainly run, yet the module is still not initialised. The
    // answer takes effect in the next frame, on the main thread.
    platform.join();
    EXPECT_FALSE(AnalyticsModule::isInitialized());
    Step();
    ASSERT_TRUE(AnalyticsModule::isInitialized());
    EXPECT_TRUE(startup.IsCompleted());
    ExpectInOrder({"Initializing Trackers", "Initializing Tracker: AnalyticsModuleTracker",
                   "Initializing Tracker: GameAnalyticsTracker", "Requesting IDFA",
                   "CollectIDFA :: idfa: AB12-CD34 | advertisingId: AB12-CD34 | trackingEnabled: True",
                   "Initialize Amplitude", "Initialize AppsFlyer", "Initialize Firebase", "Initialize Facebook",
                   "Start Session: hasInterruptionToken = False"});
    EXPECT_TRUE(fake.facebookAdvertiserId);
    EXPECT_EQ(AnalyticsModule::GetUserData("idfa_gaid"), AnalyticsValue("AB12-CD34"));
    EXPECT_EQ(AnalyticsModule::GetUserData("appsflyer_id"), AnalyticsValue("1700000000000-1234567"));
}

TEST_F(AnalyticsStartupTest, WithoutAUsableIdentifierTheAllZeroOneIsUsed) {
    struct Case {
        FakeAnalyticsServices::AdvertisingMode mode;
        std::string id;
        bool tracking;
        std::string error;
    };
    // One reason per row: the platform has no identifier, tracking is switched off, the identifier
    // is blank, or an error comes along with an otherwise usable identifier.
    const Case cases[] = {{FakeAnalyticsServices::AdvertisingMode::Unsupported, "", false, ""},
                          {FakeAnalyticsServices::AdvertisingMode::Immediate, "AB12", false, ""},
                          {FakeAnalyticsServices::AdvertisingMode::Immediate, "  ", true, ""},
                          {FakeAnalyticsServices::AdvertisingMode::Immediate, "AB12", true, "limit ad tracking"}};
    for (const Case& c : cases) {
        fake.advertisingMode = c.mode;
        fake.advertisingId = c.id;
        fake.trackingEnabled = c.tracking;
        fake.advertisingError = c.error;
        // Set to true beforehand, so that the false expected below must come from this start-up
        // and not from an earlier round.
        fake.facebookAdvertiserId = true;
        StartModule();
        ASSERT_TRUE(AnalyticsModule::isInitialized()) << c.id;
        EXPECT_EQ(AnalyticsModule::GetUserData("idfa_gaid"), AnalyticsValue("00000000-0000-0000-0000-000000000000"));
        EXPECT_FALSE(fake.facebookAdvertiserId);
        // Works both ways: the line must be there for the row with an error and absent for the
        // three without.
        EXPECT_EQ(Logged(LogLevel::Debug, "Error while getting IDFA | GAID: " + c.error), !c.error.empty());
        Relaunch();
    }
}

TEST_F(AnalyticsStartupTest, AFailedStartUpIsLoggedAndLeavesTheModuleAsleep) {
    WriteSettings({{"GameAnalyticsTracker", "GameAnalyticsTracker"}});
    StartModule();
    EXPECT_TRUE(startup.IsCompleted());
    EXPECT_FALSE(startup.IsFaulted()); // never reported to the game
    EXPECT_FALSE(AnalyticsModule::isInitialized());
    EXPECT_FALSE(AnalyticsModule::Instance()->HasOpenSession());
    EXPECT_TRUE(Logged(LogLevel::Error, "The analytics settings list no AnalyticsModuleTracker"));
    // The missing tracker is noticed before the platform is asked for an identifier, so a failed
    // start-up makes no such request.
    EXPECT_EQ(fake.Count("platform.RequestAdvertisingId"), 0);

    Relaunch();
    std::filesystem::remove(dir / "assets" / "Analytics" / "Settings.json");
    StartModule();
    EXPECT_FALSE(AnalyticsModule::isInitialized());
    EXPECT_TRUE(Logged(LogLevel::Error, "No analytics settings asset 'Analytics/Settings'"));
}

TEST_F(AnalyticsStartupTest, StartsOnlyOnce) {
    fake.advertisingMode = FakeAnalyticsServices::AdvertisingMode::Deferred;
    StartModule();
    // The second call starts nothing new, but its task still completes along with the first.
    const AnalyticsTask second = AnalyticsModule::Initialize(); // while the first still waits
    EXPECT_TRUE(Logged(LogLevel::Error, "Analytics Module is already initializing!"));
    EXPECT_EQ(Modules(), 1);
    (*fake.pendingAdvertisingId)("", false, "");
    Step();
    EXPECT_TRUE(startup.IsCompleted());
    EXPECT_TRUE(second.IsCompleted());
    // The three events are the first launch, the session start and the one the game tracker
    // reports. A doubled start-up would have queued more.
    EXPECT_EQ(AnalyticsModule::Instance()->PendingEvents()->Count(), 3); // one session's events, once

    AnalyticsModule::Initialize();
    EXPECT_TRUE(Logged(LogLevel::Error, "Analytics Module was already initialized!"));
    EXPECT_EQ(Modules(), 1);
}

TEST_F(AnalyticsStartupTest, TheCountDownTimesOutOnceAndNotAgainOnTheNextLaunch) {
    AnalyticsModule* module = StartModule();
    Frames().Step(30.f);
    // 30 + 29.9 = 59.9 s is still within the wait, and the next 0.2 s bring it to 60.1 s and past
    // the limit.
    Frames().Step(29.9f);
    EXPECT_FALSE(module->Conversion()->CanTrack());
    Frames().Step(0.2f);
    EXPECT_EQ(CountLogged(LogLevel::Debug, "ConversionData Timed out!"), 1);
    Frames().Step(120.f);
    EXPECT_EQ(CountLogged(LogLevel::Debug, "ConversionData Timed out!"), 1);

    Relaunch();
    // Drops the first launch's time-out line, so the count of 0 below speaks for the second launch
    // alone.
    logLines.clear();
    module = StartModule();
    EXPECT_TRUE(module->Conversion()->HasTimedOut()); // saved by the first launch
    Frames().Step(61.f);
    EXPECT_EQ(CountLogged(LogLevel::Debug, "ConversionData Timed out!"), 0);
}

TEST_F(AnalyticsStartupTest, ConversionDataIsAcceptedOnceEvenAfterATimeout) {
    AnalyticsModule* module = StartModule();
    Frames().Step(61.f);
    Step(5);
    ASSERT_EQ(module->PendingEvents()->Count(), 0);
    // Starts and retries are added up, so that a new request to AppsFlyer of either kind would
    // show in the comparison at the end.
    const int starts = fake.appsFlyerStarts + fake.appsFlyerRetries;
    // The wait has timed out and the queue is empty, so the install reports go out at once,
    // without a frame step.
    fake.receiver->OnConversionDataSuccess(R"({"media_source":"late"})");
    EXPECT_EQ(fake.AmplitudeEventTypes().back(), "INSTALL_PARAMETERS_RECEIVED");
    ASSERT_EQ(fake.appsFlyerEvents.size(), 1u);
    EXPECT_EQ(fake.appsFlyerEvents[0].name, "INSTALL_PARAMETERS_RECEIVED");
    EXPECT_EQ(AnalyticsModule::GetUserData("media_source"), AnalyticsValue("late"));

    // The second delivery is logged but changes nothing: "late" stays, and AppsFlyer gets no
    // second install event.
    fake.receiver->OnConversionDataSuccess(R"({"media_source":"again"})");
    EXPECT_TRUE(Logged(LogLevel::Debug, R"(UpdateAppsFlyerConversionData: {"media_source":"again"} :: Has Conversion Data? True)"));
    EXPECT_EQ(AnalyticsModule::GetUserData("media_source"), AnalyticsValue("late"));
    EXPECT_EQ(fake.appsFlyerEvents.size(), 1u);
    EXPECT_EQ(fake.appsFlyerStarts + fake.appsFlyerRetries, starts);

    fake.receiver->OnConversionDataFail("network down");
    EXPECT_TRUE(Logged(LogLevel::Debug, "AppsflyerCallbacks: onConversionDataFail = network down"));
}

TEST_F(AnalyticsStartupTest, EmptyConversionDataKeepsTheWaitGoing) {
    AnalyticsModule* module = StartModule();
    const int waiting = module->PendingEvents()->Count();
    // An empty text still produces both install reports, but it does not count as data. The
    // reports join the queue, and the count-down runs on to its time-out.
    fake.receiver->OnConversionDataSuccess("");
    EXPECT_TRUE(Logged(LogLevel::Warning, "Empty conversionData"));
    EXPECT_EQ(module->PendingEvents()->Count(), waiting + 2); // both reports, held back
    EXPECT_FALSE(module->Conversion()->CanTrack());
    Frames().Step(61.f);
    EXPECT_EQ(CountLogged(LogLevel::Debug, "ConversionData Timed out!"), 1);
}

TEST_F(AnalyticsStartupTest, EventsLeftByAnEarlierRunAreDrainedAfterStartUp) {
    StartModule();
    fake.receiver->OnConversionDataSuccess(R"({"media_source":"ads"})");
    Step(); // killed while draining: one sent, the rest stored
    const int left = AnalyticsModule::Instance()->PendingEvents()->Count();
    ASSERT_GT(left, 0);

    Relaunch();
    fake.amplitudeEvents.clear();
    fake.appsFlyerEvents.clear();
    AnalyticsModule* module = StartModule();
    // The second launch adds two events and not three, because the first-launch event is not
    // reported again. They queue behind the stored ones although conversion data was accepted in
    // the earlier run.
    EXPECT_EQ(module->PendingEvents()->Count(), left + 2); // this launch's first events wait behind
    Step(left + 2);
    EXPECT_EQ(module->PendingEvents()->Count(), 0);
    EXPECT_EQ(fake.AmplitudeEventTypes().back(), "Initializing my awesome game tracker!");
    EXPECT_FALSE(module->IsPendingStepEnabled());
}

TEST_F(AnalyticsStartupTest, AStartUpThatEndsInTheBackgroundOpensItsSessionOnResume) {
    fake.advertisingMode = FakeAnalyticsServices::AdvertisingMode::Deferred;
    AnalyticsModule* module = StartModule();
    // The app goes to the background while start-up still waits for the identifier. Start-up may
    // finish there, but opening the session is left to the resume.
    world->NotifyPause(true);
    (*fake.pendingAdvertisingId)("", false, "");
    Step();
    ASSERT_TRUE(AnalyticsModule::isInitialized());
    EXPECT_FALSE(module->HasOpenSession());
    world->NotifyPause(false);
    EXPECT_TRUE(module->HasOpenSession());
    EXPECT_EQ(module->PendingEvents()->At(1).eventName, "LAUNCH_SESSION_STARTED");
    EXPECT_EQ(fake.appsFlyerStarts, 1) << "start-up started AppsFlyer for this session already";
}

TEST_F(AnalyticsStartupTest, TrackersKeptAcrossWorldsReadTheCurrentStore) {
    StartModule();
    const auto moduleTracker = TrackerAssets::Find("AnalyticsModuleTracker");
    ASSERT_EQ(AnalyticsModule::GetUserData("session"), AnalyticsValue(int32_t{1}));

    // Another world on another install's store, with the same (process-wide) tracker assets.
    world.reset();
    // Declared after the old world is gone. The new world must in turn go before this store does,
    // hence the reset near the end.
    TestSupport::TempDir otherInstall;
    Engine::KeyValueStore otherStore(otherInstall / "prefs.db");
    Engine::Prefs::Install(&otherStore);
    world = std::make_unique<Engine::World>();
    StartModule();
    EXPECT_EQ(TrackerAssets::Find("AnalyticsModuleTracker"), moduleTracker);
    // A tracker that held on to the first store's count would answer 2 here. The other store is
    // empty, so this is session 1 and a first launch again.
    EXPECT_EQ(AnalyticsModule::GetUserData("session"), AnalyticsValue(int32_t{1}));
    EXPECT_EQ(AnalyticsModule::Instance()->PendingEvents()->At(0).eventName, "LAUNCH_FIRST_TIME");
    world.reset();
    // Prefs was given a pointer to a local store that ends with this test, so the fixture's own
    // store is put back before that.
    Engine::Prefs::Install(store.get());
}

} // namespace
