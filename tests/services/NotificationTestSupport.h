/*
 * Puts the process in a fixed time zone and gives the manager a clock that stands still until a
 * test changes now. The zone must be set before Local is first called, because it converts through
 * the C library's current zone. Scheduled reads from the current manager instance, so
 * CreateManager has to come first. On the way out the world goes before the clock is taken away.
 */
#pragma once
// Fixture of the local-notification tests: the game fixture, a fixed local wall clock in a time
// zone with daylight saving (Central European), restored afterwards.
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/services/LocalNotifications.h"
#include "services/MobileNotificationsManager.h"
#include "tests/support/GameTest.h"

namespace NotificationTesting {

class NotificationTest : public TestSupport::GameTest {
protected:
    using Clock = std::chrono::system_clock;

    NotificationTest() {
        // Copied before setenv can overwrite the text. An empty optional means TZ was not set, so
        // the destructor unsets it again.
        if (const char* tz = std::getenv("TZ")) _previousTz = tz;
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        tzset();
        now = Local(2024, 5, 14, 18, 0);
        MobileNotificationsManager::SetClock([this] { return now; });
    }
    ~NotificationTest() override {
        world.reset();
        MobileNotificationsManager::SetClock(nullptr);
        if (_previousTz) {
            setenv("TZ", _previousTz->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

    static Clock::time_point Local(int year, int month, int day, int hour, int minute) {
        std::tm local{};
        local.tm_year = year - 1900;
        local.tm_mon = month - 1;
        local.tm_mday = day;
        local.tm_hour = hour;
        local.tm_min = minute;
        // -1 lets mktime decide whether summer time applies on that date.
        local.tm_isdst = -1;
        return Clock::from_time_t(std::mktime(&local));
    }
    // "YYYY-MM-DD HH:MM" on the local wall clock.
    static std::string LocalText(Clock::time_point time) {
        const std::time_t t = Clock::to_time_t(time);
        std::tm local{};
        localtime_r(&t, &local);
        char text[32];
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
        return text;
    }
    MobileNotificationsManager* CreateManager() {
        return Engine::GameObject::Create("Notifications Manager")->AddComponent<MobileNotificationsManager>();
    }
    std::vector<Engine::ScheduledNotification> Scheduled() const {
        return MobileNotificationsManager::instance->Platform()->Scheduled();
    }

    Clock::time_point now;

private:
    std::optional<std::string> _previousTz;
};

} // namespace NotificationTesting
