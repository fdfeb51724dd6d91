// The game's glue: the manager that starts analytics once, and the game's tracker.
#include <gtest/gtest.h>

#include "analytics/Ga4Names.h"
#include "analytics/TrackEventCacheDataQueue.h"
#include "analytics/game/AnalyticsManager.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "tests/analytics/AnalyticsTestSupport.h"

using namespace AnalyticsTesting;
using Engine::LogLevel;
using Json = nlohmann::ordered_json;

namespace {

class GameAnalyticsTest : public AnalyticsTest {
protected:
    // The manager does its start-up work while the component is being added, so tests can check
    // the result as soon as this returns.
    AnalyticsManager* CreateManager() {
        return Engine::GameObject::Create("AnalyticsManager")->AddComponent<AnalyticsManager>();
    }
};

TEST_F(GameAnalyticsTest, TheFirstManagerStartsAnalyticsWithTheListedTracker) {
    AnalyticsManager* manager = CreateManager();
    EXPECT_EQ(AnalyticsManager::instance, manager);
    EXPECT_TRUE(Logged(LogLevel::Debug, "<color=#0000FF>AWAKE ANALITICS</color>"));
    ASSERT_TRUE(AnalyticsModule::isInitialized());
    ASSERT_TRUE(manager->myGameTracker);
    // Both must be the very same tracker object, not two of the same name; otherwise the manager
    // would report through one that the module never connected.
    EXPECT_EQ(manager->myGameTracker, TrackerAssets::Find("GameAnalyticsTracker"));
    const auto& trackers = AnalyticsModule::Instance()->Trackers();
    EXPECT_NE(std::find(trackers.begin(), trackers.end(), manager->myGameTracker), trackers.end());
    // Every launch announces the game's tracker.
    EXPECT_EQ(AnalyticsModule::Instance()->PendingEvents()->At(2).eventName, "Initializing my awesome game tracker!");
    EXPECT_EQ(Engine::Prefs::GetString("Tozzle_UserData"), R"({"playerPrefsKey":"Tozzle_UserData"})");

    // A second manager still logs its awake line, hence the count of 2, but it neither replaces
    // the instance nor takes a tracker. The missing error line shows that it did not try to
    // initialize the module again.
    AnalyticsManager* later = CreateManager();
    EXPECT_EQ(AnalyticsManager::instance, manager);
    EXPECT_EQ(CountLogged(LogLevel::Debug, "AWAKE ANALITICS"), 2);
    EXPECT_FALSE(Logged(LogLevel::Error, "Analytics Module was already initialized!"));
    EXPECT_FALSE(later->myGameTracker);
}

TEST_F(GameAnalyticsTest, LevelEndsGoToAmplitudeWithTheResultStarsAndCoins) {
    AnalyticsManager* manager = CreateManager();
    manager->TrackLevelEnd(true, 2, 3, 40); // attribution pending: held back
    EXPECT_TRUE(fake.amplitudeEvents.empty());
    fake.receiver->OnConversionDataSuccess(R"({"media_source":"ads"})");
    // The count is read once, before the first frame, and gives enough frames to empty the queue
    // of held events.
    Step(AnalyticsModule::Instance()->PendingEvents()->Count());
    // Start-up events were released from the same queue, so the level event is searched for by
    // type and not by position.
    const auto held = std::find_if(fake.amplitudeEvents.begin(), fake.amplitudeEvents.end(),
                                   [](const auto& e) { return e.type == "game_level_completed"; });
    ASSERT_NE(held, fake.amplitudeEvents.end());
    // An event that waited in the queue arrives with its values as text: true became "True" and 40
    // became "40". The direct event below keeps its boolean and numbers.
    EXPECT_EQ(held->properties, (Json{{"win", "True"}, {"level", "2"}, {"stars", "3"}, {"coins_earned", "40"}}));

    // Attribution is known and the queue is empty by now, so this event reaches Amplitude within
    // the call and is the last one recorded.
    manager->myGameTracker->TrackLevelEnd(false, 4, 0, 6);
    const auto& direct = fake.amplitudeEvents.back();
    EXPECT_EQ(direct.type, "game_level_completed");
    EXPECT_EQ(direct.properties, (Json{{"win", false}, {"level", 4}, {"stars", 0}, {"coins_earned", 6}}));
    EXPECT_EQ(direct.userProperties["session"], 1);
    EXPECT_EQ(direct.userProperties["media_source"], "ads");
}

TEST_F(GameAnalyticsTest, ATrackerTheModuleNeverConnectedDropsItsEvents) {
    // Built by hand and absent from the settings, so the module never connects it. Its event is
    // dropped with a warning, and the empty list below shows that it is not kept for a later
    // session either.
    GameAnalyticsTracker unlisted("UnlistedTracker");
    unlisted.TrackLevelEnd(true, 1, 1, 25);
    EXPECT_TRUE(Logged(LogLevel::Warning, "Tracker 'UnlistedTracker' is not connected to the analytics module"));
    EXPECT_TRUE(unlisted.EventsBeforeSession().empty());
}

// Firebase counts the module's events too, each under a name GA4 takes.
TEST_F(GameAnalyticsTest, TheModulesEventsReachFirebaseUnderValidNames) {
    CreateManager();
    fake.receiver->OnConversionDataSuccess(R"({"media_source":"ads"})");
    Step(AnalyticsModule::Instance()->PendingEvents()->Count());
    // Answered only after the queue has drained. All four events must still be there afterwards,
    // in the order in which they were reported.
    fake.AnswerDependencyCheck(true, "Available");
    std::vector<std::string> names;
    for (const auto& e : fake.firebaseEvents) names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"LAUNCH_FIRST_TIME", "LAUNCH_SESSION_STARTED", "Initializing_my_awesome_game_tracker",
                                               "INSTALL_PARAMETERS_RECEIVED"}));
    // Numbers stay numbers on the way to Firebase: the session count is compared with the double
    // 1.0, not with a text.
    EXPECT_EQ(fake.firebaseEvents[1].parameters[0], (FirebaseParameter{"session_during_day", 1.0}));
    EXPECT_EQ(fake.appsFlyerEvents.size(), 1u); // AppsFlyer still gets only its own
}

// Characters that are not allowed become underscores, with none left at the end. An event with a
// reserved name gets "game_" in front, while a parameter keeps "first_open" but not the
// "firebase_" prefix. A leading underscore is dropped, a leading digit gets "e_" or "p_", and an
// empty name becomes "e" or "p". The long name is cut to 40 characters, ending in "well_pa".
TEST(Ga4NamesTest, NamesTheServiceWouldRefuseAreMappedToValidOnes) {
    struct Case {
        const char* name;
        const char* event;
        const char* parameter;
    };
    for (const Case& c : {Case{"game_level_completed", "game_level_completed", "game_level_completed"},
                          Case{"Initializing my awesome game tracker!", "Initializing_my_awesome_game_tracker",
                               "Initializing_my_awesome_game_tracker"},
                          Case{"first_open", "game_first_open", "first_open"}, Case{"session_start", "game_session_start", "session_start"},
                          Case{"firebase_x", "game_firebase_x", "game_firebase_x"}, Case{"_private", "private", "private"},
                          Case{"3rd place", "e_3rd_place", "p_3rd_place"}, Case{"", "e", "p"},
                          Case{"a very long event name that goes well past forty", "a_very_long_event_name_that_goes_well_pa",
                               "a_very_long_event_name_that_goes_well_pa"}}) {
        EXPECT_EQ(Ga4Names::EventName(c.name), c.event) << c.name;
        EXPECT_EQ(Ga4Names::ParameterName(c.name), c.parameter) << c.name;
        // The mapped names must also pass the module's own check. The flag selects the rules: true
        // for events, false for parameters.
        EXPECT_TRUE(Ga4Names::IsValid(Ga4Names::EventName(c.name), true)) << c.name;
        EXPECT_TRUE(Ga4Names::IsValid(Ga4Names::ParameterName(c.name), false)) << c.name;
    }
}

} // namespace
