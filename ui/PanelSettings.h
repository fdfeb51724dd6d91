#pragma once
// ---------------------------------------------------------------------------
// PanelSettings: the settings opened from the main menu — sound, music,
// vibration and notification switches, and the privacy-policy and
// terms-of-service pages.
//
// The switches are the application settings "SOUND_ACTIVE", "MUSIC_ACTIVE",
// "VIBRATION_ACTIVE" and "NOTIFICATION_ACTIVE": each press flips the stored
// value through BoolPrefs (and the application manager's copy where it keeps
// one) and tells the hub (OnChangeSound) when sound or music changed; the
// game controller's rumble reads its switch at each moment it would rumble. Switching notifications off cancels every reminder
// already scheduled; switching them on schedules the automatic ones again.
// The two page addresses are settings of the game,
// in the asset "UI/Pages". A page is opened in the system browser only when
// its address is https://; anything else is refused with a log line and
// never reaches the opener.
// ---------------------------------------------------------------------------
#include <functional>
#include <string>

#include "ui/PanelTransitions.h"

namespace Scrumble::Game::UI {

class SettingToggle;

class PanelSettings : public Engine::Behaviour<PanelSettings, PanelTransitions> {
public:
    static constexpr const char* kPagesAsset = "UI/Pages";

    // The addresses of the two pages.
    struct Pages {
        std::string privacyPolicy;
        std::string termsOfService;
        // Reads the asset; throws Engine::AssetError naming the bad field.
        static Pages Load(const std::string& assetPath = kPagesAsset);
    };

    SettingToggle* soundToggle = nullptr;
    SettingToggle* musicToggle = nullptr;
    SettingToggle* vibrationToggle = nullptr;
    SettingToggle* notificationsToggle = nullptr;
    Pages pages;
    // Opens a page in the system browser; the engine's opener unless a test puts its own.
    std::function<bool(const std::string&)> pageOpener;

    // Bound to the page buttons.
    void OnPrivacy();
    void OnTerms();
    // Bound to the switches.
    void ToggleSound();
    void ToggleMusic();
    void ToggleVibration();
    void ToggleNotifications();
    // Shows the stored values on the switches.
    void Refresh();

    void Awake() override;
    void OnEnable() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    bool OpenPage(const std::string& url, const char* what);
};

} // namespace Scrumble::Game::UI
