#pragma once
// ---------------------------------------------------------------------------
// MobileNotificationsManager: the game's door to the platform's local
// notifications — one channel for everything, notifications scheduled a
// number of seconds ahead, and cancelling.
//
// The platform numbers each notification it schedules; the manager keeps the
// latest number for each of the game's notification ids in the key-value
// store (one integer under the id itself), so the next start can cancel what
// the last one scheduled. A delay counts on the local wall clock: a reminder
// set at 18:00 for 24 hours is due at 18:00 the next day, also across a
// daylight-saving change. Nothing is scheduled while the player has switched
// notifications off ("NOTIFICATION_ACTIVE"); cancelling always works.
//
// The first manager created is the instance and owns the platform service
// (which keeps its schedules in the store and shows what falls due, checked
// once a second); a later one stays inert. Of the reminders that fell due
// while the game was closed, only the latest is shown at launch. Platform failures are not reported.
// ---------------------------------------------------------------------------
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"

namespace Engine {
class LocalNotifications;
}

class MobileNotificationsManager : public Engine::Behaviour<MobileNotificationsManager> {
public:
    using Clock = std::chrono::system_clock;

    static inline MobileNotificationsManager* instance = nullptr;

    // Set in the scene; the defaults are the game's channel and icon resources.
    std::string currentChannel = "mainChannel";
    std::string smallIcon = "smallicon";
    std::string largeIcon = "largeicon";

    MobileNotificationsManager();
    MobileNotificationsManager(const MobileNotificationsManager& other);
    ~MobileNotificationsManager() override;

    // Schedules one notification after the delay (rounded to whole seconds); the subtitle is not shown.
    void CreateNotification(const std::string& notificationId, const std::string& title, const std::string& message,
                            std::chrono::duration<double> delay, const std::string& subtitle = "");
    // Cancels the notification last scheduled under that id (platform number 0 when none was).
    void CancelNotification(const std::string& notificationId);
    void CancelAllNotifications();

    // The platform service (null on an inert manager).
    Engine::LocalNotifications* Platform() const { return _platform.get(); }
    // The wall clock notifications are timed by; tests set another.
    static void SetClock(std::function<Clock::time_point()> now);
    // Local wall-clock time plus the seconds, as an instant.
    static Clock::time_point LocalTimePlus(Clock::time_point now, int32_t seconds);

    void Awake() override;
    void OnDestroy() override;

private:
    void CreateChannel(const std::string& channelId);
    void SendNotificationAndroid(const std::string& notificationId, const std::string& title, const std::string& message,
                                 const std::string& largeIconName, const std::string& smallIconName, int32_t delaySeconds);
    void RemoveNotificationAndroid(const std::string& notificationId);
    // The platform number kept under the id; 0 (none) when absent or damaged, the latter logged.
    static int32_t StoredNumber(const std::string& notificationId);
    void RemoveAllNotificationAndroid();
    Engine::Routine ShowDueNotifications();
    static bool PlayerWantsNotifications();

    std::unique_ptr<Engine::LocalNotifications> _platform;
};
