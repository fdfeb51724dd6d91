/*
 * Checks the notification scheduler with a temporary store, and the desktop display with a fake
 * notify-send. Open() plays a restart by rebuilding store and scheduler from the same file, so
 * what is read afterwards must have been saved. A presenter collects what Update shows, and the
 * time is passed in by the test, so nothing waits for a real clock.
 */
#include "engine/services/LocalNotifications.h"

#include <gtest/gtest.h>

#include "engine/KeyValueStore.h"
#include "engine/services/ProcessLauncher.h"
#include "tests/engine/net/NetTestSupport.h"
#include "tests/engine/services/FakeProgram.h"
#include "tests/support/TempDir.h"

namespace Engine {
namespace {

using namespace std::chrono_literals;
using Time = std::chrono::system_clock::time_point;

class NotificationsTest : public testing::Test {
protected:
    NotificationsTest() { Open(); }
    // The next start of the game: the store and the scheduler read back from the file.
    void Open()
    {
        // The scheduler was built on a reference to the store, so it has to go before the store
        // does.
        notifications.reset();
        store.reset();
        store = std::make_unique<KeyValueStore>(dir / "prefs.db");
        notifications = std::make_unique<LocalNotifications>(*store);
        // A new scheduler needs its presenter set again. It records title and channel, such as
        // "daily@mainChannel", or "@none" when no channel is found; shown itself is kept across
        // restarts.
        notifications->SetPresenter([this](const LocalNotification& n, const NotificationChannel* channel) {
            shown.push_back(n.title + (channel ? "@" + channel->id : "@none"));
        });
    }
    LocalNotification Reminder(std::string title, Time fire)
    {
        return LocalNotification{std::move(title), "Come back!", "smallicon", "largeicon", fire, "mainChannel"};
    }

    TestSupport::TempDir dir;
    TestSupport::LogCapture log;
    std::unique_ptr<KeyValueStore> store;
    std::unique_ptr<LocalNotifications> notifications;
    std::vector<std::string> shown;
    // A fixed moment, 18:00 UTC on a day 20000 days after the epoch, so the results do not depend
    // on when the tests run.
    const Time start = Time(std::chrono::hours(24 * 20000) + 18h);
};

TEST_F(NotificationsTest, SchedulesSurviveARestartAndNumbersKeepGrowing)
{
    notifications->RegisterChannel("mainChannel", "Default Channel", 4, "Generic notifications");
    int first = notifications->Schedule(Reminder("daily", start + 24h));
    int second = notifications->Schedule(Reminder("weekly", start + 7 * 24h));
    EXPECT_GT(first, 0);
    EXPECT_GT(second, first);

    Open();
    auto scheduled = notifications->Scheduled();
    ASSERT_EQ(scheduled.size(), 2u);
    EXPECT_EQ(scheduled[0].id, first);
    EXPECT_EQ(scheduled[0].notification.title, "daily");
    EXPECT_EQ(scheduled[0].notification.fireTime, start + 24h);
    EXPECT_EQ(scheduled[0].notification.largeIcon, "largeicon");
    ASSERT_EQ(notifications->Channels().size(), 1u);
    EXPECT_EQ(notifications->Channels()[0].importance, 4);

    notifications->Cancel(first);
    notifications->Cancel(0);     // "never scheduled": nothing happens
    notifications->Cancel(99999);
    // Made after the first one was cancelled: its number must still be above the second, not the
    // freed one.
    int third = notifications->Schedule(Reminder("daily", start + 26h));
    EXPECT_GT(third, second) << "a number is never handed out twice";
    Open();
    ASSERT_EQ(notifications->Scheduled().size(), 2u);
    // The newest number comes first because the list goes by fire time: 26 hours is before 7 days.
    EXPECT_EQ(notifications->Scheduled()[0].id, third);
    notifications->CancelAll();
    Open();
    EXPECT_TRUE(notifications->Scheduled().empty());
}

TEST_F(NotificationsTest, UpdateShowsWhatIsDueSoonestFirstAndForgetsIt)
{
    notifications->RegisterChannel("mainChannel", "Default Channel", 4, "Generic notifications");
    notifications->Schedule(Reminder("later", start + 2h));
    notifications->Schedule(Reminder("sooner", start + 1h));
    notifications->Schedule(Reminder("tomorrow", start + 24h));
    // One minute before the earliest is due, so nothing may show yet.
    notifications->Update(start + 59min);
    EXPECT_TRUE(shown.empty());
    notifications->Update(start + 3h);
    // "later" was scheduled first, so this order can come only from the fire times.
    EXPECT_EQ(shown, (std::vector<std::string>{"sooner@mainChannel", "later@mainChannel"}));
    notifications->Update(start + 3h);
    EXPECT_EQ(shown.size(), 2u) << "shown once";
    // Reading the file again shows that the two were removed from the store too and would not
    // return at the next start.
    Open();
    ASSERT_EQ(notifications->Scheduled().size(), 1u);
    EXPECT_EQ(notifications->Scheduled()[0].notification.title, "tomorrow");
}

// notify-send gets the texts as separate arguments; nothing passes through a shell.
TEST_F(NotificationsTest, TheDesktopServiceGetsTheTextsAsArguments)
{
    // Has to exist before the call, since its constructor puts the fake program first on PATH.
    TestSupport::FakeProgram notifier("notify-send");
    NotificationChannel channel{"mainChannel", "Default Channel", 4, ""};
    LocalNotification n = Reminder("Hi $(whoami)", start);
    n.text = "Race \"now\"; rm -rf ~";
    LocalNotifications::ShowOnDesktop(n, &channel);
    // "--" ends the options, so a title starting with a dash would not be taken for one. The
    // quotes and $(whoami) must arrive unchanged. Arguments() waits for the program's record, as
    // it runs as a process of its own.
    EXPECT_EQ(notifier.Arguments(), (std::vector<std::string>{"--app-name=Scrumble", "--urgency", "normal", "--", n.title, n.text}));
    ProcessLauncher::ReapFinished();
}

TEST_F(NotificationsTest, WithoutADesktopServiceTheLogSaysWhatWouldShow)
{
    TestSupport::EmptyPath noPrograms;
    // Also covers a notification without a channel, passed as null.
    LocalNotifications::ShowOnDesktop(Reminder("daily", start), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Info, "would show): daily: Come back!"));
}

} // namespace
} // namespace Engine
