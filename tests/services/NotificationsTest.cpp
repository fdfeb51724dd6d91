// The game's reminder list and its scheduling at every start.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/AssetError.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "services/Notifications.h"
#include "tests/services/NotificationTestSupport.h"

using namespace NotificationTesting;
using namespace std::chrono_literals;

namespace {

// The constructor calls CreateManager, so it has run before a test body adds the component under
// test.
class NotificationListTest : public NotificationTest {
protected:
    NotificationListTest() { CreateManager(); }

    // Adds the component and fills its list before stepping the driver. The order matters: Start
    // runs inside the step and reads the list there, and a list still empty at that point would be
    // replaced by the shipped one.
    Notifications* StartList(std::vector<Notifications::NotificationData> list) {
        auto* notifications = Engine::GameObject::Create("Notifications")->AddComponent<Notifications>();
        notifications->notis = std::move(list);
        driver.Step(); // Start runs before the first frame
        return notifications;
    }
    // One automatic entry due after 24 hours and one manual entry due after one hour. A start
    // schedules the first and leaves the second for CreateNoti(1).
    static std::vector<Notifications::NotificationData> DailyAndManual() {
        return {{"daily", true, "Come back", "The arena waits", 24, 0, 0}, {"manual", false, "Manual", "Only on request", 1, 0, 0}};
    }
};

TEST_F(NotificationListTest, TheShippedListInvitesThePlayerBackAfterOneThreeAndSevenDays) {
    const auto list = Notifications::Load();
    ASSERT_EQ(list.size(), 3u);
    const int32_t hours[] = {24, 72, 168};
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_TRUE(list[i].isAuto);
        EXPECT_EQ(list[i].hours, hours[i]);
        EXPECT_FALSE(list[i].title.empty());
        EXPECT_FALSE(list[i].description.empty());
    }
    // Left empty in the scene, the component reads the shipped list and schedules all three.
    Engine::GameObject::Create("Notifications")->AddComponent<Notifications>();
    driver.Step();
    EXPECT_EQ(Scheduled().size(), 3u);
}

TEST_F(NotificationListTest, EachStartReplacesTheAutomaticReminders) {
    StartList(DailyAndManual());
    ASSERT_EQ(Scheduled().size(), 1u);
    EXPECT_EQ(Scheduled()[0].notification.title, "Come back");
    // Fire time is the clock at the start plus 24 hours, so this start happened at 18:00 on 14
    // May.
    EXPECT_EQ(LocalText(Scheduled()[0].notification.fireTime), "2024-05-15 18:00");

    // Two hours later the same list starts again. The count stays at one and the due time moves
    // from 18:00 to 20:00, which shows that the old reminder was replaced and not kept or doubled.
    now = Local(2024, 5, 14, 20, 0);
    Notifications* again = StartList(DailyAndManual()); // the scene loads again
    EXPECT_EQ(Notifications::instance, again);
    ASSERT_EQ(Scheduled().size(), 1u);
    EXPECT_EQ(LocalText(Scheduled()[0].notification.fireTime), "2024-05-15 20:00");
}

TEST_F(NotificationListTest, SingleEntriesByIndex) {
    Notifications* notifications = StartList(DailyAndManual());
    // The list has two entries, so 0 and 1 are the valid indexes; others are ignored without an
    // error.
    notifications->CreateNoti(2); // one past the end
    notifications->CreateNoti(-1);
    EXPECT_EQ(Scheduled().size(), 1u);
    notifications->CreateNoti(1);
    ASSERT_EQ(Scheduled().size(), 2u);
    EXPECT_EQ(Scheduled()[0].notification.title, "Manual"); // soonest first: due in an hour
    notifications->CancelNoti(0);
    notifications->CancelNoti(5);
    ASSERT_EQ(Scheduled().size(), 1u);
    notifications->CancelAllNotis();
    EXPECT_TRUE(Scheduled().empty());
    EXPECT_EQ(notifications->GetTranslation("KEY_TITLE"), "KEY_TITLE");
}

TEST_F(NotificationListTest, ABadListNamesItsField) {
    // The asset root is shared by the whole process, so it is kept here and put back at the end
    // for the tests that follow.
    const auto root = Engine::Assets::Root();
    Engine::Assets::SetRoot(dir.Path());
    std::ofstream(dir / "Notifications.json")
        << R"({"notis":[{"id":"x","auto":true,"title":"t","description":"d","hours":1,"mins":75,"secs":0}]})";
    try {
        Notifications::Load();
        FAIL() << "75 minutes must not load";
    } catch (const Engine::AssetError& e) {
        // The field path holds the entry's position in the array and the key, so the message leads
        // straight to the faulty value.
        EXPECT_EQ(e.field, "notis[0].mins");
    }
    Engine::Assets::SetRoot(root);
}

} // namespace
