/*
 * Tests the notification scheduler on top of a real key-value file. Open drops the scheduler and
 * the store and reads both back, so whatever a test sees afterwards must have been saved. Update
 * is given the time as an argument, which lets tests jump hours ahead without waiting, and passes
 * what is due to a presenter that writes it into shown. The desktop path is tested apart, with a
 * fake program or none on PATH.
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
        // The scheduler was built on *store, so it goes first; the old store then goes before a
        // new one opens the same file.
        notifications.reset();
        store.reset();
        store = std::make_unique<KeyValueStore>(dir / "prefs.db");
        notifications = std::make_unique<LocalNotifications>(*store);
        // Set on every Open because each scheduler is new. The shown list is not cleared, so it
        // covers the whole test, and a notification without a channel is recorded as "@none".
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
    // A fixed moment, 20000 days and 18 hours after the clock's epoch, so results do not depend on
    // when the test runs.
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

    // Leaves only the weekly one, so the next number has to come from a kept counter rather than
    // from the count of entries.
    notifications->Cancel(first);
    notifications->Cancel(0);     // "never scheduled": nothing happens
    notifications->Cancel(99999);
    int third = notifications->Schedule(Reminder("daily", start + 26h));
    EXPECT_GT(third, second) << "a number is never handed out twice";
    Open();
    ASSERT_EQ(notifications->Scheduled().size(), 2u);
    // The third has the highest number but fires after 26 hours, ahead of the weekly one, so the
    // list goes by fire time and not by number.
    EXPECT_EQ(notifications->Scheduled()[0].id, third);
    notifications->CancelAll();
    Open();
    EXPECT_TRUE(notifications->Scheduled().empty());
}

TEST_F(NotificationsTest, UpdateShowsWhatIsDueSoonestFirstAndForgetsIt)
{
    notifications->RegisterChannel("mainChannel", "Default Channel", 4, "Generic notifications");
    // Scheduled out of order on purpose: "later" goes in before "sooner" but must be shown after
    // it.
    notifications->Schedule(Reminder("later", start + 2h));
    notifications->Schedule(Reminder("sooner", start + 1h));
    notifications->Schedule(Reminder("tomorrow", start + 24h));
    // One minute before the earliest is due, so nothing may show yet.
    notifications->Update(start + 59min);
    EXPECT_TRUE(shown.empty());
    notifications->Update(start + 3h);
    EXPECT_EQ(shown, (std::vector<std::string>{"sooner@mainChannel", "later@mainChannel"}));
    notifications->Update(start + 3h);
    EXPECT_EQ(shown.size(), 2u) << "shown once";
    // Reopening proves that the two shown entries are gone from the file as well, and would not
    // show again after a restart.
    Open();
    ASSERT_EQ(notifications->Scheduled().size(), 1u);
    EXPECT_EQ(notifications->Scheduled()[0].notification.title, "tomorrow");
}

// notify-send gets the texts as separate arguments; nothing passes through a shell.
TEST_F(NotificationsTest, TheDesktopServiceGetsTheTextsAsArguments)
{
    // Has to exist before ShowOnDesktop, as it puts its folder first on PATH. It records one
    // argument per line, so the texts used here must not contain line breaks.
    TestSupport::FakeProgram notifier("notify-send");
    NotificationChannel channel{"mainChannel", "Default Channel", 4, ""};
    LocalNotification n = Reminder("Hi $(whoami)", start);
    n.text = "Race \"now\"; rm -rf ~";
    LocalNotifications::ShowOnDesktop(n, &channel);
    // The quotes and $(whoami) must arrive letter for letter. The "--" ends the options, so a
    // title that begins with a dash is not read as one. Importance 4 maps to "normal" urgency.
    EXPECT_EQ(notifier.Arguments(), (std::vector<std::string>{"--app-name=Scrumble", "--urgency", "normal", "--", n.title, n.text}));
    // The helper runs as a child process, which is collected here so that it does not linger after
    // the test.
    ProcessLauncher::ReapFinished();
}

TEST_F(NotificationsTest, WithoutADesktopServiceTheLogSaysWhatWouldShow)
{
    // Hides a notify-send that the machine may really have, so the log path is taken everywhere.
    TestSupport::EmptyPath noPrograms;
    LocalNotifications::ShowOnDesktop(Reminder("daily", start), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Info, "would show): daily: Come back!"));
}

// Each number of the kept state is checked as it is read: a bad one takes its default (or, for a
// notification's own number or time, that notification is forgotten) with one line naming the
// field and the value, and every good value beside it is kept.
TEST_F(NotificationsTest, ADamagedNumberInTheKeptStateTakesItsDefaultAndTheRestIsKept)
{
    const std::string good = R"({"id":7,"title":"kept","fireTimeMs":1000,"channel":"mainChannel"})";
    // One stored state and what reading it should give: the warning, the importance of its single
    // channel, the titles that remain and the lowest number the next Schedule may return.
    struct Case {
        std::string state;
        std::string logged; // empty: nothing logged
        int channelImportance;
        std::vector<std::string> titles;
        int nextIdAtLeast;
    };
    const std::string channel = R"("channels":[{"id":"mainChannel","importance":4}])";
    // The good entry has id 7, so where nextId is absent or bad the next number must be at least
    // 8, and with nothing scheduled at least 1. A valid nextId of 9 is honoured although 8 is
    // free. A bad importance becomes 3. In the last row the id is the largest 32-bit int, so
    // counting one up would overflow; the next number must still be positive and differ from it.
    const std::vector<Case> cases = {
        {R"({"nextId":9,)" + channel + R"(,"scheduled":[)" + good + "]}", "", 4, {"kept"}, 9},
        {R"({"nextId":-5,)" + channel + R"(,"scheduled":[)" + good + "]}", "nextId = -5", 4, {"kept"}, 8},
        {R"({"nextId":99999999999,)" + channel + R"(,"scheduled":[]})", "nextId = 99999999999", 4, {}, 1},
        {R"({"nextId":"x",)" + channel + R"(,"scheduled":[]})", R"(nextId = "x")", 4, {}, 1},
        {R"({"channels":[{"id":"mainChannel","importance":-1}],"scheduled":[)" + good + "]}", "channels[0].importance = -1", 3, {"kept"}, 8},
        {R"({"channels":[{"id":"mainChannel","importance":1.5}],"scheduled":[]})", "channels[0].importance = 1.5", 3, {}, 1},
        {"{" + channel + R"(,"scheduled":[{"id":-5,"title":"bad","fireTimeMs":5},)" + good + "]}", "scheduled[0].id = -5", 4, {"kept"}, 8},
        {"{" + channel + R"(,"scheduled":[{"id":0,"title":"bad","fireTimeMs":5},)" + good + "]}", "scheduled[0].id = 0", 4, {"kept"}, 8},
        {"{" + channel + R"(,"scheduled":[)" + good + R"(,{"id":3,"title":"bad","fireTimeMs":-1}]})", "scheduled[1].fireTimeMs = -1", 4, {"kept"}, 8},
        {"{" + channel + R"(,"scheduled":[)" + good + R"(,{"id":3,"title":"bad","fireTimeMs":1e300}]})", "scheduled[1].fireTimeMs = 1e+300", 4, {"kept"}, 8},
        {"{" + channel + R"(,"scheduled":[{"id":2147483647,"title":"last","fireTimeMs":5}]})", "", 4, {"last"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        store->SetString(LocalNotifications::kStoreKey, c.state);
        // The log keeps growing over the cases, so only lines added from here on belong to this
        // one.
        const auto before = log.Lines().size();
        Open();
        const auto lines = log.Lines();
        std::vector<std::string> warnings;
        for (auto i = before; i < lines.size(); ++i)
            if (lines[i].first == LogLevel::Warning) warnings.push_back(lines[i].second);
        if (c.logged.empty()) {
            EXPECT_TRUE(warnings.empty()) << (warnings.empty() ? "" : warnings[0]);
        } else {
            // Exactly one warning: the bad field may not be reported twice, nor set off complaints
            // about its neighbours.
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_NE(warnings[0].find(std::string(LocalNotifications::kStoreKey) + " field " + c.logged), std::string::npos) << warnings[0];
        }
        // A channel with a bad importance is still kept, unlike a notification with a bad id or
        // time.
        ASSERT_EQ(notifications->Channels().size(), 1u);
        EXPECT_EQ(notifications->Channels()[0].importance, c.channelImportance);
        std::vector<std::string> titles;
        for (const auto& scheduled : notifications->Scheduled()) titles.push_back(scheduled.notification.title);
        EXPECT_EQ(titles, c.titles);
        // Comes after the titles are compared, so that "new" is not among them.
        const int next = notifications->Schedule(Reminder("new", start));
        EXPECT_GE(next, c.nextIdAtLeast);
        EXPECT_GT(next, 0) << "a number handed out is never negative or 0";
        for (const auto& scheduled : notifications->Scheduled())
            if (scheduled.notification.title != "new") { EXPECT_NE(scheduled.id, next) << "a number is never handed out twice"; }
    }
}

} // namespace
} // namespace Engine
