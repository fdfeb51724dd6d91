// The module tracker's session, cohort and time counters across launches, in UTC days.
#include <gtest/gtest.h>

#include "analytics/AnalyticsModuleTracker.h"
#include "analytics/TrackEventCacheDataQueue.h"
#include "engine/Prefs.h"
#include "tests/analytics/AnalyticsTestSupport.h"

using namespace AnalyticsTesting;
using Engine::LogLevel;
using Json = nlohmann::ordered_json;

namespace {

// Replays launches at chosen UTC times and checks the counters the module keeps from one launch to
// the next. Launch sets the clock, starts the module and steps its queue, then returns the data of
// the session start event; UserInt reads the counters afterwards. The order of launches within a
// test matters, because later ones build on the record that earlier ones stored.
class TrackerSessionTest : public AnalyticsTest {
protected:
    // One launch at a UTC time; the first one settles the conversion data. Returns the session start's data.
    Json Launch(TimePoint at) {
        // The count goes up here, so the first launch skips Relaunch and still sees _launches == 1
        // below, where it delivers the conversion data.
        if (_launches++ > 0) Relaunch();
        AnalyticsClock::Set(at);
        // Events of earlier launches go, so the loop below can only find this launch's session
        // start.
        fake.amplitudeEvents.clear();
        AnalyticsModule* module = StartModule();
        if (_launches == 1) fake.receiver->OnConversionDataSuccess(R"({"media_source":"organic"})");
        Step(module->PendingEvents()->Count());
        for (const auto& event : fake.amplitudeEvents)
            if (event.type == "LAUNCH_SESSION_STARTED") return event.properties;
        ADD_FAILURE() << "no session start";
        return {};
    }
    // Works for counters held as int32_t; last_seen is an int64_t and is compared as an
    // AnalyticsValue instead.
    static int32_t UserInt(std::string_view key) { return *AnalyticsModule::GetUserData(key).As<int32_t>(); }

private:
    int _launches = 0;
};

TEST_F(TrackerSessionTest, NewUserThenSameDayThenTheSameDayOfTheNextYear) {
    const Json first = Launch(At(2024, 3, 5, 10, 0, 0));
    EXPECT_EQ(fake.AmplitudeEventTypes().front(), "LAUNCH_FIRST_TIME");
    // Texts here but numbers in the later launches: this session start waited in the queue for the
    // conversion data, while later ones go out directly.
    EXPECT_EQ(first, (Json{{"session_during_day", "1"}, {"time_since_last", "0"}, {"session_interrupted", "False"}}));
    EXPECT_EQ(UserInt("session"), 1);
    EXPECT_EQ(UserInt("session_uninterrupted"), 1);
    EXPECT_EQ(UserInt("active_days_after_install"), 0);
    EXPECT_EQ(UserInt("days_after_install"), 0);

    const Json sameDay = Launch(At(2024, 3, 5, 15, 0, 0));
    EXPECT_EQ(fake.AmplitudeEventTypes().front(), "LAUNCH_SESSION_STARTED"); // not a new user any more
    EXPECT_EQ(sameDay, (Json{{"session_during_day", 2}, {"time_since_last", 5 * 3600}, {"session_interrupted", false}}));
    EXPECT_EQ(UserInt("session"), 2);
    EXPECT_EQ(UserInt("active_days_after_install"), 0);

    // 2025-03-06 is day 65 of 2025, as 2024-03-05 was of 2024: another day, since the years differ.
    const Json nextYear = Launch(At(2025, 3, 6, 10, 0, 0));
    EXPECT_EQ(nextYear["session_during_day"], 1);
    EXPECT_EQ(UserInt("active_days_after_install"), 1);
    // 29 February 2024 came before the install, so 5 March 2025 is 365 days on and 6 March is 366.
    EXPECT_EQ(UserInt("days_after_install"), 366);
    EXPECT_EQ(AnalyticsModule::GetUserData("cohort_day"), AnalyticsValue("2024-03-05"));
    EXPECT_EQ(AnalyticsModule::GetUserData("last_seen"), AnalyticsValue(int64_t{1741255200}));
}

TEST_F(TrackerSessionTest, DaysAfterInstallAreWholeDaysAndActiveDaysAreUtcDays) {
    Launch(At(2024, 3, 5, 10, 0, 0));
    const Json later = Launch(At(2024, 3, 6, 22, 0, 0)); // 36 hours after install
    EXPECT_EQ(later["session_during_day"], 1);
    EXPECT_EQ(UserInt("days_after_install"), 1);
    EXPECT_EQ(UserInt("active_days_after_install"), 1);
    Launch(At(2024, 3, 6, 23, 59, 0));
    EXPECT_EQ(UserInt("active_days_after_install"), 1);
    // 38 hours and 1 minute after install is still one whole day, yet midnight has passed, so only
    // the active days go up.
    Launch(At(2024, 3, 7, 0, 1, 0)); // two minutes later, the next UTC day
    EXPECT_EQ(UserInt("active_days_after_install"), 2);
    EXPECT_EQ(UserInt("days_after_install"), 1);
}

TEST_F(TrackerSessionTest, AnEventBeforeAnySessionIsReportedButStillStamped) {
    AnalyticsModuleTracker tracker;
    // No session was started on this tracker, so no play time is added, but the last-seen time is
    // still set and saved.
    tracker.OnBeforeTrackEvent("too_early");
    EXPECT_TRUE(Logged(LogLevel::Error, "The event 'too_early' happened BEFORE Session Start!"));
    EXPECT_EQ(tracker.Record().lastSeen, AnalyticsClock::UnixSeconds());
    EXPECT_EQ(tracker.Record().timeSpentInGame, 0);
    EXPECT_NE(Engine::Prefs::GetString("AnalyticsModule_User_Data").find("\"lastSeen\":1709632800"), std::string::npos);
}

} // namespace
