#pragma once
// ---------------------------------------------------------------------------
// LocalNotifications: our stand-in for a phone's local-notification service —
// channels, notifications scheduled for a time, platform numbers, cancelling.
//
// Schedules live in the key-value store (one text value under
// "LocalNotifications.State"), so they survive restarts as a phone's do; the
// store writes in the background, so nothing here waits on the disk. Platform
// numbers start at 1 and only grow, across restarts too, so a number kept by
// the game never names a later notification; 0 names none.
//
// Update(now), called by the owner each frame or less often, shows every
// notification that has fallen due and forgets it. A desktop shows it
// through its notification service when one is there (notify-send on PATH,
// started without a shell); otherwise the log says what would have been
// shown. What to schedule, and whether the player wants reminders, is the
// game's business.
// ---------------------------------------------------------------------------
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace Engine {

class KeyValueStore;

struct NotificationChannel {
    std::string id;
    std::string name;
    int importance = 3; // as on a phone: none 0, low 2, default 3, high 4
    std::string description;
};

struct LocalNotification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    std::chrono::system_clock::time_point fireTime;
    std::string channel;
};

struct ScheduledNotification {
    int id = 0;
    LocalNotification notification;
};

class LocalNotifications {
public:
    static constexpr const char* kStoreKey = "LocalNotifications.State";
    // Shows one notification; the default uses the desktop's service.
    using Presenter = std::function<void(const LocalNotification&, const NotificationChannel*)>;

    // Reads the schedules kept from earlier runs.
    explicit LocalNotifications(KeyValueStore& store);

    void RegisterChannel(std::string id, std::string name, int importance, std::string description);
    // The platform number of the new notification.
    int Schedule(LocalNotification notification);
    // Unknown numbers (and 0) are ignored.
    void Cancel(int id);
    void CancelAll();
    // Waiting notifications, soonest first.
    std::vector<ScheduledNotification> Scheduled() const;
    const std::vector<NotificationChannel>& Channels() const { return _channels; }

    // Shows and forgets every notification due at `now`.
    void Update(std::chrono::system_clock::time_point now);
    // At launch: of the notifications that fell due while the game was closed only the latest is
    // shown, the others are forgotten unseen (a phone does not pile up a week of reminders either).
    // Returns how many were forgotten.
    int CatchUp(std::chrono::system_clock::time_point now);

    void SetPresenter(Presenter presenter) { _presenter = std::move(presenter); }
    // The desktop's way: notify-send when on PATH, else a log line.
    static void ShowOnDesktop(const LocalNotification& notification, const NotificationChannel* channel);

private:
    void Load();
    void Save();
    const NotificationChannel* FindChannel(const std::string& id) const;

    KeyValueStore& _store;
    std::vector<NotificationChannel> _channels;
    std::vector<ScheduledNotification> _scheduled;
    int _nextId = 1;
    Presenter _presenter = ShowOnDesktop;
};

} // namespace Engine
