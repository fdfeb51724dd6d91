#pragma once
// ---------------------------------------------------------------------------
// Notifications: the game's list of reminders and when they go out.
//
// Every time the component starts (whenever its scene loads), each entry
// marked automatic is cancelled where the last start scheduled it and
// scheduled anew, so each automatic reminder is pending exactly once, due its
// delay after the most recent start: a player who keeps coming back is not
// reminded. The list is designer data: the scene may set it, otherwise it
// is read from the asset "Notifications" (strictly: a bad entry stops
// start-up naming its field). Scheduling goes through the
// MobileNotificationsManager instance, which must exist by the first frame.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"

class Notifications : public Engine::Behaviour<Notifications> {
public:
    struct NotificationData {
        // Also the store key under which the platform number of its last scheduling is kept.
        std::string id;
        // Scheduled automatically at every start ("auto" in the asset).
        bool isAuto = false;
        std::string title;
        std::string description;
        int32_t hours = 0;
        int32_t mins = 0;
        int32_t secs = 0;
    };

    static inline Notifications* instance = nullptr;

    // Titles and descriptions are translation keys; there is no translation yet, so it changes nothing.
    bool isTranslateId = false;
    std::vector<NotificationData> notis;

    // Reads a reminder list asset; throws Engine::AssetError naming a bad field.
    static std::vector<NotificationData> Load(const std::string& assetPath = "Notifications");

    void CreateAllNotis();
    // Cancels and schedules anew one entry; an index outside the list does nothing.
    void CreateNoti(int32_t index);
    void CancelNoti(int32_t index);
    void CancelAllNotis();
    // The key itself: there is no translation step yet.
    std::string GetTranslation(const std::string& key) const { return key; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool InList(int32_t index) const { return index >= 0 && static_cast<std::size_t>(index) < notis.size(); }
};
