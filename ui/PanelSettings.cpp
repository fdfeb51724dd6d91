/*
 * Keeps the settings switches, the stored preferences and the game manager's copies in step, and
 * opens the two web pages. A toggle writes the new value first, then tells whoever depends on it,
 * and finally calls Refresh, which reads the store back instead of trusting the switch. Page
 * presses go through OpenPage, which checks the address before handing it to pageOpener.
 */
#include "ui/PanelSettings.h"

#include "core/BoolPrefs.h"
#include "core/EventsManager.h"
#include "core/GameManager.h"
#include "engine/AssetReader.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/services/WebPage.h"
#include "services/MobileNotificationsManager.h"
#include "services/Notifications.h"
#include "ui/widgets/SettingToggle.h"

namespace Scrumble::Game::UI {

namespace {
// The keys under which the values are stored; renaming one makes the setting read as on again,
// since a missing key defaults to true.
constexpr const char* kSound = "SOUND_ACTIVE";
constexpr const char* kMusic = "MUSIC_ACTIVE";
constexpr const char* kNotifications = "NOTIFICATION_ACTIVE";
constexpr const char* kVibration = "VIBRATION_ACTIVE"; // read by the rumble, which lies above this folder

// Flips a stored setting (on unless stored otherwise) and the game manager's copy of it; the new value.
bool Flip(const char* key, bool GameManager::*copy) {
    // With nothing stored the value counts as on, so the very first press stores false.
    const bool on = !BoolPrefs::GetBool(key, true);
    // The member pointer picks which flag of the manager to write, for example isSoundOn. Without
    // a manager only the stored value changes.
    if (GameManager* manager = GameManager::instance) manager->*copy = on;
    BoolPrefs::SetBool(key, on);
    return on;
}
} // namespace

PanelSettings::Pages PanelSettings::Pages::Load(const std::string& assetPath) {
    const nlohmann::ordered_json json = Engine::Assets::LoadJson(assetPath);
    const Engine::AssetReader reader(Engine::Assets::PathOf(assetPath).string(), json);
    Pages pages{reader.String("privacyPolicy"), reader.String("termsOfService")};
    reader.RefuseUnknownFields();
    return pages;
}

void PanelSettings::Awake() {
    // Fills only an empty opener, so one assigned before Awake is kept.
    if (!pageOpener) pageOpener = [](const std::string& url) { return Engine::WebPage::OpenWebPage(url); };
}

void PanelSettings::OnEnable() { Refresh(); }

bool PanelSettings::OpenPage(const std::string& url, const char* what) {
    if (url.rfind("https://", 0) != 0) {
        Engine::Log::Warning(std::string("The ") + what + " address is not an https:// address; not opened: \"" +
                             url + "\"");
        return false;
    }
    // An empty opener gives false here, where calling it would throw.
    return pageOpener && pageOpener(url);
}

void PanelSettings::OnPrivacy() { OpenPage(pages.privacyPolicy, "privacy policy"); }

void PanelSettings::OnTerms() { OpenPage(pages.termsOfService, "terms of service"); }

void PanelSettings::ToggleSound() {
    Flip(kSound, &GameManager::isSoundOn);
    // Cast after Flip, so listeners that read the setting find the new value. Music casts the same
    // event.
    EventsManager::CastChangeSound();
    Refresh();
}

void PanelSettings::ToggleMusic() {
    Flip(kMusic, &GameManager::isMusicOn);
    EventsManager::CastChangeSound();
    Refresh();
}

void PanelSettings::ToggleVibration() {
    // Bypasses Flip because there is no manager flag to update for vibration.
    BoolPrefs::SetBool(kVibration, !BoolPrefs::GetBool(kVibration, true));
    Refresh();
}

void PanelSettings::ToggleNotifications() {
    const bool on = Flip(kNotifications, &GameManager::isNotificationsOn);
    // Off takes back every reminder already waiting; on schedules the automatic ones again.
    if (!on) {
        if (MobileNotificationsManager* notifications = MobileNotificationsManager::instance)
            notifications->CancelAllNotifications();
    } else if (Notifications* list = Notifications::instance) {
        list->CreateAllNotis();
    }
    Refresh();
}

void PanelSettings::Refresh() {
    // The default of true must match the one used when flipping, or a switch with nothing stored
    // would show the opposite of what its press acts on.
    if (soundToggle) soundToggle->SetOn(BoolPrefs::GetBool(kSound, true));
    if (musicToggle) musicToggle->SetOn(BoolPrefs::GetBool(kMusic, true));
    if (vibrationToggle) vibrationToggle->SetOn(BoolPrefs::GetBool(kVibration, true));
    if (notificationsToggle) notificationsToggle->SetOn(BoolPrefs::GetBool(kNotifications, true));
}

void PanelSettings::RemapReferences(const Engine::CloneMap& map) {
    // The base remaps its own panel pointer; without this call a clone would miss that step.
    PanelTransitions::RemapReferences(map);
    map.Remap(soundToggle, musicToggle, vibrationToggle, notificationsToggle);
}

} // namespace Scrumble::Game::UI
