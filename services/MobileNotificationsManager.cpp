/*
 * Schedules, cancels and shows the game's local reminders through a platform service held by the
 * first manager to awake. Scheduling rounds the delay, turns it into a due instant and stores the
 * platform's number in Prefs under the reminder's id; cancelling reads that number back. A routine
 * started in Awake hands the current time to the service so that due reminders appear. Other
 * managers have no service, and their scheduling and cancelling calls do nothing.
 */
#include "services/MobileNotificationsManager.h"

#include <cmath>
#include <ctime>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/BoolPrefs.h"
#include "core/GameManager.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/services/LocalNotifications.h"

namespace {
constexpr int kImportanceHigh = 4;

// One time source shared by all managers. Keeping it inside a function lets SetClock replace it
// before any manager awakes, so even the catch-up at launch uses the replacement.
std::function<MobileNotificationsManager::Clock::time_point()>& NowSource() {
    static std::function<MobileNotificationsManager::Clock::time_point()> now = [] {
        return MobileNotificationsManager::Clock::now();
    };
    return now;
}
} // namespace

MobileNotificationsManager::MobileNotificationsManager() = default;

// A copy (from a template) is a new manager: it gets its own service when it awakes, if it is the first.
MobileNotificationsManager::MobileNotificationsManager(const MobileNotificationsManager& other)
    : Behaviour(other), currentChannel(other.currentChannel), smallIcon(other.smallIcon), largeIcon(other.largeIcon) {}

// Defined here because the header only declares LocalNotifications, and deleting it through the
// unique_ptr needs the full type.
MobileNotificationsManager::~MobileNotificationsManager() = default;

void MobileNotificationsManager::SetClock(std::function<Clock::time_point()> now) {
    // An empty function brings the system clock back; stored as it is, it would throw when called.
    NowSource() = now ? std::move(now) : [] { return Clock::now(); };
}

void MobileNotificationsManager::Awake() {
    if (instance) {
        Engine::Log::Warning("A second MobileNotificationsManager stays inert; the first one schedules");
        return;
    }
    instance = this;
    _platform = std::make_unique<Engine::LocalNotifications>(Engine::Prefs::Store());
    // Needs the service made just above, since CreateChannel uses it without a null check.
    CreateChannel(currentChannel);
    // Reminders that fell due while the game was closed do not all fire at once now.
    if (const int dropped = _platform->CatchUp(NowSource()()); dropped > 0)
        Engine::Log::Info(fmt::format("{} reminders fell due while the game was closed; only the latest is shown", dropped + 1));
    StartRoutine(ShowDueNotifications());
}

void MobileNotificationsManager::OnDestroy() {
    // A later, inert manager being destroyed must not unset the one that schedules.
    if (instance == this) instance = nullptr;
}

void MobileNotificationsManager::CreateChannel(const std::string& channelId) {
    _platform->RegisterChannel(channelId, "Default Channel", kImportanceHigh, "Generic notifications");
    currentChannel = channelId;
}

void MobileNotificationsManager::CreateNotification(const std::string& notificationId, const std::string& title,
                                                    const std::string& message, std::chrono::duration<double> delay,
                                                    const std::string& /*subtitle*/) {
    // Halves round away from zero, so 90.5 seconds become 91. The result must fit 32 bits, which
    // is about 68 years.
    const auto seconds = static_cast<int32_t>(std::llround(delay.count()));
    SendNotificationAndroid(notificationId, title, message, largeIcon, smallIcon, seconds);
}

void MobileNotificationsManager::SendNotificationAndroid(const std::string& notificationId, const std::string& title,
                                                         const std::string& message, const std::string& largeIconName,
                                                         const std::string& smallIconName, int32_t delaySeconds) {
    if (!_platform) return;
    // The switch is checked only when a reminder is being scheduled; turning it off does not
    // withdraw those already pending.
    if (!PlayerWantsNotifications()) {
        Engine::Log::Info("Notifications are switched off; '" + notificationId + "' is not scheduled");
        return;
    }
    Engine::LocalNotification notification;
    notification.title = title;
    notification.text = message;
    notification.smallIcon = smallIconName;
    notification.largeIcon = largeIconName;
    notification.fireTime = LocalTimePlus(NowSource()(), delaySeconds);
    notification.channel = currentChannel;
    // The new number replaces the one stored under this id. An earlier reminder still pending
    // under it can then no longer be cancelled by id, so callers cancel before they schedule
    // again.
    Engine::Prefs::SetInt(notificationId, _platform->Schedule(std::move(notification)));
}

void MobileNotificationsManager::CancelNotification(const std::string& notificationId) {
    RemoveNotificationAndroid(notificationId);
}

void MobileNotificationsManager::RemoveNotificationAndroid(const std::string& notificationId) {
    if (_platform) _platform->Cancel(StoredNumber(notificationId));
}

int32_t MobileNotificationsManager::StoredNumber(const std::string& notificationId) {
    if (!Engine::Prefs::HasKey(notificationId)) return 0;
    // Platform numbers start at 1 and 0 names none; anything else (a negative number, a value of
    // another kind) names nothing the platform handed out, so it is read as 0 and said once here.
    const int32_t number = Engine::Prefs::GetInt(notificationId, -1);
    // Two reads with different defaults tell a real integer from a missing conversion: a stored 7
    // gives 7 both times, while a value of another kind gives -1 and then 0. A stored -1 counts as
    // an integer and is turned down by the range check instead.
    const bool isInt = Engine::Prefs::GetInt(notificationId, 0) == number;
    if (isInt && number >= 0) return number;
    std::string value = std::to_string(number);
    if (!isInt) {
        const std::string text = Engine::Prefs::GetString(notificationId, "\x01");
        // The "\x01" default marks a value that is not text either, which is then read as a float.
        // Dumping text as JSON quotes and escapes it for the log, and invalid UTF-8 is replaced
        // rather than throwing.
        value = text != "\x01" ? nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
                                : fmt::format("{}", Engine::Prefs::GetFloat(notificationId, 0.f));
    }
    Engine::Log::Warning(fmt::format("The stored reminder {} field platform number = {} is not a whole number from 0 to "
                                     "2147483647; it is read as 0 (none)",
                                     notificationId, value));
    return 0;
}

void MobileNotificationsManager::CancelAllNotifications() { RemoveAllNotificationAndroid(); }

void MobileNotificationsManager::RemoveAllNotificationAndroid() {
    if (_platform) _platform->CancelAll();
}

MobileNotificationsManager::Clock::time_point MobileNotificationsManager::LocalTimePlus(Clock::time_point now,
                                                                                        int32_t seconds) {
    const std::time_t whole = Clock::to_time_t(now);
    // time_t holds whole seconds, so the remainder is kept aside and added back at the end.
    const Clock::duration fraction = now - Clock::from_time_t(whole);
    std::tm local{};
    localtime_r(&whole, &local);
    // Count on the wall clock: the local time as if it were UTC, plus the seconds, back into
    // calendar fields; mktime then finds the instant of that wall time, daylight saving included.
    const std::time_t wall = timegm(&local) + seconds;
    gmtime_r(&wall, &local);
    // gmtime_r has set this to 0, which mktime would take as standard time and so be an hour off
    // in summer; -1 makes it work out daylight saving for that date. For 18:00 plus 86400 seconds
    // across the spring change, the result is 18:00 the next day, only 23 real hours later.
    local.tm_isdst = -1;
    return Clock::from_time_t(std::mktime(&local)) + fraction;
}

Engine::Routine MobileNotificationsManager::ShowDueNotifications() {
    while (true) {
        // Updates before the first wait, so a reminder already due at launch is not held back for
        // a second.
        _platform->Update(NowSource()());
        co_await Engine::WaitRealtime(1.f);
    }
}

bool MobileNotificationsManager::PlayerWantsNotifications() {
    // A live GameManager has the current setting; without one the saved preference decides, and a
    // player who never chose counts as wanting notifications.
    if (const auto* game = Scrumble::Game::GameManager::instance) return game->isNotificationsOn;
    return BoolPrefs::GetBool("NOTIFICATION_ACTIVE", true);
}
