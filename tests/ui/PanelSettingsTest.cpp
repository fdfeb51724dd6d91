// The settings panel: the three stored switches and the two pages, opened only at https addresses.
#include "tests/ui/UiFixture.h"

#include <functional>

#include "core/BoolPrefs.h"
#include "core/GameManager.h"
#include "engine/services/LocalNotifications.h"
#include "engine/ui/Text.h"
#include "services/MobileNotificationsManager.h"
#include "services/Notifications.h"
#include "ui/PanelSettings.h"
#include "ui/widgets/SettingToggle.h"

namespace UiTesting {
namespace {

// Checks that the settings panel carries each switch through to the stored preference, the game
// manager's field and the label, and that it hands only acceptable addresses to the page opener.
// The constructor lets the interface settle, then puts a recorder in place of the opener before
// showing the panel, so a page request ends up in `opened` and reports success. Tests mostly call
// the panel's handlers directly and then read the effects on the managers.
class PanelSettingsTest : public UiFixture {
protected:
    PanelSettingsTest() {
        BuildSettled();
        ui.settings->pageOpener = [this](const std::string& url) {
            opened.push_back(url);
            return true;
        };
        ui.settings->Show();
    }
    std::vector<std::string> opened;
};

TEST_F(PanelSettingsTest, EachSwitchFlipsItsStoredSettingAndTheApplicationManagersValue) {
    GameManager* manager = GameManager::instance;
    int soundChanges = 0;
    struct Counter {
        int* n;
        void Count() { ++*n; }
    } counter{&soundChanges};
    // The hub is given the address of a local object, so the matching Unsubscribe has to run
    // before this test returns.
    EventsManager::OnChangeSound.Subscribe(&counter, &Counter::Count);

    struct Switch {
        const char* key;
        std::function<void()> flip;
        // A pointer to member lets one loop read a different field of the same manager for each
        // row.
        bool GameManager::*value;
        SettingToggle* toggle;
    };
    PanelSettings* settings = ui.settings;
    const Switch switches[] = {
        {"SOUND_ACTIVE", [settings] { settings->ToggleSound(); }, &GameManager::isSoundOn, settings->soundToggle},
        {"MUSIC_ACTIVE", [settings] { settings->ToggleMusic(); }, &GameManager::isMusicOn, settings->musicToggle},
        {"NOTIFICATION_ACTIVE", [settings] { settings->ToggleNotifications(); }, &GameManager::isNotificationsOn,
         settings->notificationsToggle},
    };
    for (const Switch& sw : switches) {
        SCOPED_TRACE(sw.key);
        EXPECT_EQ(sw.toggle->stateText->text, "ON");
        sw.flip();
        // The fallback is the opposite of the expected value, so false can only come from a stored
        // entry. The later checks for true pass false for the same reason.
        EXPECT_FALSE(BoolPrefs::GetBool(sw.key, true));
        EXPECT_FALSE(manager->*sw.value);
        EXPECT_EQ(sw.toggle->stateText->text, "OFF");
    }
    ui.settings->ToggleSound();
    EXPECT_TRUE(BoolPrefs::GetBool("SOUND_ACTIVE", false));
    // The three are sound off, music off and sound on again.
    EXPECT_EQ(soundChanges, 3); // sound and music changes tell the hub; notifications do not
    EventsManager::OnChangeSound.Unsubscribe(&counter, &Counter::Count);

    // A press on the switch does the same as the call.
    Run(0.5);
    // The loop left music off, so a single press has to store true.
    Tap(ui.settings->musicToggle->button);
    EXPECT_TRUE(BoolPrefs::GetBool("MUSIC_ACTIVE", false));
}

TEST_F(PanelSettingsTest, SwitchingNotificationsOffCancelsEveryWaitingReminderAndOnSchedulesThemAgain) {
    Engine::GameObject* go = Engine::GameObject::Create("Notifications");
    auto* platform = go->AddComponent<MobileNotificationsManager>();
    auto* list = go->AddComponent<Notifications>();
    Run(0.1); // the list schedules its automatic reminders when it starts
    const auto pending = [&] { return platform->Platform()->Scheduled().size(); };
    const std::size_t automatic = pending();
    // With no automatic reminders the counts below would agree without proving anything, so the
    // test stops here.
    ASSERT_GT(automatic, 0u);
    // This reminder does not come from the list. Switching off cancels it with the rest, and
    // switching on brings back only the automatic ones, so the count returns to `automatic` and
    // not to one more.
    platform->CreateNotification("extra", "Extra", "text", std::chrono::hours(5));

    ui.settings->ToggleNotifications();
    EXPECT_EQ(pending(), 0u);
    ui.settings->ToggleNotifications();
    EXPECT_EQ(pending(), automatic);
    EXPECT_EQ(Notifications::instance, list);
}

TEST_F(PanelSettingsTest, PagesOpenOnlyAtHttpsAddressesAndAnythingElseIsRefusedWithALogLine) {
    const PanelSettings::Pages shipped = PanelSettings::Pages::Load();
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(shipped.privacyPolicy.rfind("https://", 0), 0u);
    EXPECT_EQ(shipped.termsOfService.rfind("https://", 0), 0u);
    ui.settings->OnPrivacy();
    ui.settings->OnTerms();
    EXPECT_EQ(opened, (std::vector<std::string>{shipped.privacyPolicy, shipped.termsOfService}));

    opened.clear();
    // The last two show how strict the match is: a leading space or an upper case scheme is
    // refused too. The address is read from `pages` at each press, so replacing it between calls
    // is enough.
    for (const char* bad : {"http://example.com/privacy", "file:///etc/passwd", "javascript:alert(1)", "",
                            " https://example.com", "HTTPS://example.com"}) {
        ui.settings->pages.privacyPolicy = bad;
        ui.settings->OnPrivacy();
        EXPECT_TRUE(opened.empty()) << bad;
    }
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "not an https:// address"));
}

} // namespace
} // namespace UiTesting
