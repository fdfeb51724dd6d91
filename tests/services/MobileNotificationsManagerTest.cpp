// The wrapper of the platform's local notifications: channel, scheduling, platform numbers, cancelling.
#include <functional>

#include <gtest/gtest.h>

#include "core/BoolPrefs.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "tests/services/NotificationTestSupport.h"

using namespace NotificationTesting;
using namespace std::chrono_literals;

namespace {

// Exercises scheduling and cancelling through the one active manager, with the stored preferences
// and the captured log as witnesses. Creating a notification passes it to the platform and keeps
// the number it gets under the caller's id; cancelling reads that number back, so the two meet
// only through the preferences. The tests hold two separate clocks: `now`, moved by hand, decides
// what is due, while the driver's frames give the manager the chance to notice. Launches are
// imitated by destroying the manager and creating another over the same schedule.
class MobileNotificationsManagerTest : public NotificationTest {};

TEST_F(MobileNotificationsManagerTest, RegistersItsChannelAndSchedulesOnIt) {
    MobileNotificationsManager* manager = CreateManager();
    EXPECT_EQ(MobileNotificationsManager::instance, manager);
    const auto& channels = manager->Platform()->Channels();
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels[0].id, "mainChannel");
    EXPECT_EQ(channels[0].name, "Default Channel");
    EXPECT_EQ(channels[0].importance, 4);
    EXPECT_EQ(channels[0].description, "Generic notifications");

    manager->CreateNotification("come_back", "Hello", "Play again", 90.6s, "ignored subtitle");
    const auto scheduled = Scheduled();
    ASSERT_EQ(scheduled.size(), 1u);
    const Engine::LocalNotification& n = scheduled[0].notification;
    EXPECT_EQ(n.fireTime, now + 91s); // the delay to the nearest whole second
    EXPECT_EQ(n.title, "Hello");
    EXPECT_EQ(n.text, "Play again");
    EXPECT_EQ(n.smallIcon, "smallicon");
    EXPECT_EQ(n.largeIcon, "largeicon");
    EXPECT_EQ(n.channel, "mainChannel");
    EXPECT_EQ(Engine::Prefs::GetInt("come_back"), scheduled[0].id);
}

TEST_F(MobileNotificationsManagerTest, CancelsByTheNumberKeptUnderTheId) {
    MobileNotificationsManager* manager = CreateManager();
    manager->CreateNotification("a", "A", "a", 1h);
    manager->CreateNotification("b", "B", "b", 2h);
    // Taken before the cancellation, so the later check can tell an untouched number from one
    // cleared or replaced.
    const int numberOfA = Engine::Prefs::GetInt("a");
    manager->CancelNotification("never_scheduled"); // platform number 0: nothing
    EXPECT_EQ(Scheduled().size(), 2u);
    manager->CancelNotification("a");
    ASSERT_EQ(Scheduled().size(), 1u);
    EXPECT_EQ(Scheduled()[0].notification.title, "B");
    EXPECT_EQ(Engine::Prefs::GetInt("a"), numberOfA); // the number stays stored
    manager->CancelAllNotifications();
    EXPECT_TRUE(Scheduled().empty());
}

TEST_F(MobileNotificationsManagerTest, DelaysCountOnTheLocalWallClock) {
    MobileNotificationsManager* manager = CreateManager();
    // The night that follows is an hour short, so 18:00 to 18:00 is 23 real hours. Adding a plain
    // 24 h to the clock would fire at 19:00 local time.
    now = Local(2024, 3, 30, 18, 0); // the night before clocks go forward
    manager->CreateNotification("daily", "Daily", "text", 24h);
    const auto fire = Scheduled()[0].notification.fireTime;
    EXPECT_EQ(LocalText(fire), "2024-03-31 18:00");
    EXPECT_EQ(fire - now, 23h);
}

TEST_F(MobileNotificationsManagerTest, NothingIsScheduledWhileThePlayerSwitchedThemOff) {
    MobileNotificationsManager* manager = CreateManager();
    manager->CreateNotification("kept", "Kept", "text", 1h);
    // The switch is read at each scheduling call. It leaves alone what is already scheduled, and
    // cancelling goes on working while it is off.
    BoolPrefs::SetBool("NOTIFICATION_ACTIVE", false);
    manager->CreateNotification("refused", "Refused", "text", 1h);
    EXPECT_EQ(Scheduled().size(), 1u);
    EXPECT_TRUE(Logged(Engine::LogLevel::Info, "Notifications are switched off; 'refused' is not scheduled"));
    manager->CancelNotification("kept");
    EXPECT_TRUE(Scheduled().empty());
}

TEST_F(MobileNotificationsManagerTest, ShowsWhatFallsDueAndASecondManagerStaysInert) {
    MobileNotificationsManager* manager = CreateManager();
    std::vector<std::string> shown;
    // The presenter stands in for the system's display and collects the titles in the order they
    // are shown.
    manager->Platform()->SetPresenter([&](const Engine::LocalNotification& n, const Engine::NotificationChannel*) {
        shown.push_back(n.title);
    });
    manager->CreateNotification("soon", "Soon", "text", 10s);
    // Running frames does not move `now`, so the notification is still 10 s away here.
    driver.RunSeconds(1.5);
    EXPECT_TRUE(shown.empty());
    // Moving the clock shows nothing by itself; the frames run afterwards let the manager find
    // that the 10 s have passed.
    now += 11s;
    driver.RunSeconds(1.5);
    EXPECT_EQ(shown, std::vector<std::string>{"Soon"});

    MobileNotificationsManager* second = CreateManager();
    EXPECT_EQ(MobileNotificationsManager::instance, manager);
    // Only the first manager gets a platform. Calls on the second must cope with having none, and
    // do nothing.
    EXPECT_EQ(second->Platform(), nullptr);
    second->CreateNotification("ignored", "Ignored", "text", 1h);
    // Empty for two reasons: the first notification left the schedule when it was shown, and the
    // second manager added nothing.
    EXPECT_TRUE(Scheduled().empty());
}

TEST_F(MobileNotificationsManagerTest, OfTheRemindersThatFellDueWhileTheGameWasClosedOnlyTheLatestShowsAtLaunch) {
    MobileNotificationsManager* manager = CreateManager();
    manager->CreateNotification("day1", "Day one", "text", 24h);
    manager->CreateNotification("day3", "Day three", "text", 72h);
    manager->CreateNotification("day7", "Day seven", "text", 168h);
    Engine::GameObject::Destroy(manager->gameObject());
    // The old manager has to be gone before the next is created, as one made beside a living
    // manager would stay inert.
    driver.Step();

    // The next launch, four days later (no desktop notifier here: each shown one is a log line).
    now += 96h;
    // After 96 h the reminders at 24 h and 72 h are overdue, and the one at 168 h is still 72 h
    // ahead. No frame runs before the count, so the overdue one is shown during creation itself.
    manager = CreateManager();
    int shown = 0;
    // Each matching line adds 1, since the comparison gives a bool.
    for (const auto& [level, line] : logLines) shown += line.find("Local notification (would show)") != std::string::npos;
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(Logged(Engine::LogLevel::Info, "Day three"));
    EXPECT_FALSE(Logged(Engine::LogLevel::Info, "Day one"));
    const auto left = Scheduled();
    ASSERT_EQ(left.size(), 1u); // the reminder still ahead stays
    EXPECT_EQ(left[0].notification.title, "Day seven");
    // The skipped reminder must be dropped and not merely delayed, so further frames may not raise
    // the count.
    driver.RunSeconds(2.0);
    shown = 0;
    for (const auto& [level, line] : logLines) shown += line.find("Local notification (would show)") != std::string::npos;
    EXPECT_EQ(shown, 1);
}

// The platform number kept under a reminder's id (reminder_day_1 and the others) is checked when
// it is read: anything but a whole number from 0 on is read as 0 (none), cancels nothing, and one
// warning names the key, the field and the value.
TEST_F(MobileNotificationsManagerTest, ADamagedStoredReminderNumberIsReadAsNoneWithOneLine) {
    struct Case {
        std::function<void()> store;
        std::string logged; // empty: nothing logged
    };
    // The lowest int is written as a subtraction because 2147483648 alone does not fit an int. The
    // text "7" counts as damaged although it reads as a number: the stored type has to be right as
    // well as the value.
    const std::vector<Case> cases = {
        {[] { Engine::Prefs::SetInt("reminder_day_1", -5); }, "reminder_day_1 field platform number = -5"},
        {[] { Engine::Prefs::SetInt("reminder_day_1", -2147483647 - 1); }, "reminder_day_1 field platform number = -2147483648"},
        {[] { Engine::Prefs::SetInt("reminder_day_1", -1); }, "reminder_day_1 field platform number = -1"},
        {[] { Engine::Prefs::SetString("reminder_day_1", "7"); }, "reminder_day_1 field platform number = \"7\""},
        {[] { Engine::Prefs::SetFloat("reminder_day_1", 2.5f); }, "reminder_day_1 field platform number = 2.5"},
        {[] { Engine::Prefs::SetInt("reminder_day_1", 0); }, ""},
        {[] { Engine::Prefs::SetInt("reminder_day_1", 999); }, ""}, // a number no longer scheduled: nothing to cancel, nothing wrong
    };
    MobileNotificationsManager* manager = CreateManager();
    // A second reminder that must survive every case; a damaged number that cancelled too much
    // would remove it.
    manager->CreateNotification("other", "Other", "o", 1h);
    for (const Case& c : cases) {
        // Each case counts only its own warnings, without those of the cases before it.
        logLines.clear();
        c.store();
        manager->CancelNotification("reminder_day_1");
        EXPECT_EQ(Scheduled().size(), 1u) << c.logged << ": the other reminder stays scheduled";
        std::vector<std::string> warnings;
        for (const auto& [level, line] : logLines)
            if (level == Engine::LogLevel::Warning) warnings.push_back(line);
        if (c.logged.empty()) {
            EXPECT_TRUE(warnings.empty());
        } else {
            // Stops the test here if there is no warning, as the next line reads the first
            // element.
            ASSERT_EQ(warnings.size(), 1u) << c.logged;
            EXPECT_NE(warnings[0].find(c.logged), std::string::npos) << warnings[0];
        }
    }
    // After a damaged number the reminder schedules and cancels as usual again.
    Engine::Prefs::SetInt("reminder_day_1", -5);
    // Scheduling does not depend on the old value: it overwrites the -5 with a fresh positive
    // number, which the cancellation below then finds.
    manager->CreateNotification("reminder_day_1", "Day 1", "d", 24h);
    EXPECT_GT(Engine::Prefs::GetInt("reminder_day_1"), 0);
    ASSERT_EQ(Scheduled().size(), 2u);
    manager->CancelNotification("reminder_day_1");
    ASSERT_EQ(Scheduled().size(), 1u);
    EXPECT_EQ(Scheduled()[0].notification.title, "Other");
}

} // namespace
