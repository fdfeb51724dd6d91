/*
 * Keeps channels and waiting notifications in memory and mirrors them as one JSON text in the
 * key-value store. The constructor loads that text, and methods that change the state write it
 * back whole through Save. Update takes out what has fallen due, saves, and hands it to the
 * presenter in order of time; CatchUp first thins the overdue ones to a single notification and
 * then lets Update show it. Channels are matched by id only when needed, so a notification may
 * name one that is not registered.
 */
#include "engine/services/LocalNotifications.h"

#include <algorithm>
#include <limits>
#include <optional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/services/ProcessLauncher.h"

namespace Engine {

namespace {

int64_t ToMs(std::chrono::system_clock::time_point time)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

std::chrono::system_clock::time_point FromMs(int64_t ms)
{
    // The cast goes to the clock's own tick, which may be finer than a millisecond, so the product
    // can overflow for huge inputs; Load limits the value before calling this.
    return std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::milliseconds(ms)));
}

// Maps a channel's importance to notify-send's three levels: 0 to 2 give low, 3 and 4 normal, 5
// and above critical.
const char* Urgency(int importance)
{
    if (importance <= 2) return "low";
    if (importance >= 5) return "critical";
    return "normal";
}

} // namespace

LocalNotifications::LocalNotifications(KeyValueStore& store) : _store(store)
{
    Load();
}

// Reads the kept state with two degrees of tolerance. A number that is present but out of range
// costs its default or its one notification, while a missing required field or a value of the
// wrong type throws and empties both lists. Nothing is saved here, so the stored text stays as it
// was until the next change.
void LocalNotifications::Load()
{
    std::string text = _store.GetString(kStoreKey);
    if (text.empty()) return;
    // With exceptions turned off, a parse error yields a discarded value, which is not an object
    // and so lands in the same branch as valid JSON of another kind.
    nlohmann::json state = nlohmann::json::parse(text, nullptr, false);
    if (!state.is_object()) {
        Log::Warning("Local notifications: the kept schedules are damaged; starting with none");
        return;
    }
    try {
        // Each number is checked as it is read: a value out of its range takes its default with
        // one log line naming the key, the field and the value; the rest of the state is kept.
        auto badField = [](const std::string& field, const nlohmann::json& value, const char* expected, const std::string& outcome) {
            Log::Warning(fmt::format("Local notifications: {} field {} = {} is not {}; {}", kStoreKey, field,
                                     value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), expected, outcome));
        };
        // A whole number from min to max, or nothing.
        auto wholeIn = [](const nlohmann::json& value, int64_t min, int64_t max) -> std::optional<int64_t> {
            if (value.is_number_unsigned()) {
                const uint64_t number = value.get<uint64_t>();
                // The upper bound is tested while the number is still unsigned:
                // 9223372036854775808 would turn negative if cast first. Once it passes, the cast
                // for the lower bound loses nothing.
                if (number > static_cast<uint64_t>(max) || static_cast<int64_t>(number) < min) return std::nullopt;
                return static_cast<int64_t>(number);
            }
            // The parser stores non-negative whole numbers as unsigned, so negative ones arrive
            // here; a fraction, and even 3.0, is a floating-point value and is refused.
            if (!value.is_number_integer()) return std::nullopt;
            const int64_t number = value.get<int64_t>();
            if (number < min || number > max) return std::nullopt;
            return number;
        };
        constexpr int64_t kMaxId = std::numeric_limits<int>::max();
        if (auto it = state.find("nextId"); it != state.end()) {
            if (auto number = wholeIn(*it, 1, kMaxId)) {
                _nextId = static_cast<int>(*number);
            } else {
                badField("nextId", *it, "a whole number from 1 to 2147483647", "it takes 1");
            }
        }
        int index = 0;
        for (const auto& channel : state.value("channels", nlohmann::json::array())) {
            const std::string prefix = fmt::format("channels[{}].", index++);
            int importance = 3;
            if (auto it = channel.find("importance"); it != channel.end()) {
                if (auto number = wholeIn(*it, 0, 5)) {
                    importance = static_cast<int>(*number);
                } else {
                    badField(prefix + "importance", *it, "a whole number from 0 to 5", "it takes 3");
                }
            }
            _channels.push_back({channel.at("id").get<std::string>(), channel.value("name", std::string()), importance,
                                 channel.value("description", std::string())});
        }
        index = 0;
        for (const auto& entry : state.value("scheduled", nlohmann::json::array())) {
            const std::string prefix = fmt::format("scheduled[{}].", index++);
            // A notification without a valid number could be neither cancelled nor told apart; one
            // without a valid time could never fall due. Either is forgotten, the others are kept.
            const auto id = wholeIn(entry.at("id"), 1, kMaxId);
            if (!id) {
                badField(prefix + "id", entry.at("id"), "a whole number from 1 to 2147483647", "that notification is forgotten");
                continue;
            }
            // The limit is the int64 maximum divided by 1000000, so the time still fits when the
            // clock counts nanoseconds: 9223372036854 ms becomes 9223372036854000000 ns, just
            // under the maximum.
            const auto fireMs = wholeIn(entry.at("fireTimeMs"), 0, std::numeric_limits<int64_t>::max() / 1000000);
            if (!fireMs) {
                badField(prefix + "fireTimeMs", entry.at("fireTimeMs"), "a whole number of milliseconds since 1970 from 0 to 9223372036854",
                         "that notification is forgotten");
                continue;
            }
            ScheduledNotification scheduled;
            scheduled.id = static_cast<int>(*id);
            LocalNotification& n = scheduled.notification;
            n.title = entry.value("title", std::string());
            n.text = entry.value("text", std::string());
            n.smallIcon = entry.value("smallIcon", std::string());
            n.largeIcon = entry.value("largeIcon", std::string());
            n.fireTime = FromMs(*fireMs);
            n.channel = entry.value("channel", std::string());
            // Keeps new numbers above the kept ones even if the stored nextId is too low: with
            // nextId 3 and a kept id of 7, the next is 8. The largest int is left out because
            // adding 1 would overflow.
            if (scheduled.id < kMaxId) _nextId = std::max(_nextId, scheduled.id + 1);
            _scheduled.push_back(std::move(scheduled));
        }
    } catch (const nlohmann::json::exception&) {
        Log::Warning("Local notifications: the kept schedules are damaged; starting with none");
        // The lists may be half filled when the exception comes, so both are emptied; _nextId
        // keeps the value reached so far.
        _channels.clear();
        _scheduled.clear();
    }
}

// Rewrites the whole state under one key, so numbers, channels and schedules are stored together.
// Field names must match those Load reads.
void LocalNotifications::Save()
{
    nlohmann::ordered_json state;
    state["nextId"] = _nextId;
    state["channels"] = nlohmann::ordered_json::array();
    for (const NotificationChannel& channel : _channels)
        state["channels"].push_back({{"id", channel.id}, {"name", channel.name}, {"importance", channel.importance}, {"description", channel.description}});
    state["scheduled"] = nlohmann::ordered_json::array();
    for (const ScheduledNotification& scheduled : _scheduled) {
        const LocalNotification& n = scheduled.notification;
        state["scheduled"].push_back({{"id", scheduled.id},
                                      {"title", n.title},
                                      {"text", n.text},
                                      {"smallIcon", n.smallIcon},
                                      {"largeIcon", n.largeIcon},
                                      {"fireTimeMs", ToMs(n.fireTime)},
                                      {"channel", n.channel}});
    }
    // Titles and texts come from callers, and dump would throw on invalid UTF-8 without the
    // replace handler.
    _store.SetString(kStoreKey, state.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// The pointer leads into _channels and holds only until that vector changes, so use it at once and
// do not keep it; null means the id is not registered.
const NotificationChannel* LocalNotifications::FindChannel(const std::string& id) const
{
    for (const NotificationChannel& channel : _channels)
        if (channel.id == id) return &channel;
    return nullptr;
}

void LocalNotifications::RegisterChannel(std::string id, std::string name, int importance, std::string description)
{
    NotificationChannel channel{std::move(id), std::move(name), importance, std::move(description)};
    // A known id is replaced in place, so registering a channel again updates it without adding a
    // second entry.
    auto it = std::find_if(_channels.begin(), _channels.end(), [&](const NotificationChannel& c) { return c.id == channel.id; });
    if (it != _channels.end()) *it = std::move(channel);
    else _channels.push_back(std::move(channel));
    Save();
}

int LocalNotifications::Schedule(LocalNotification notification)
{
    if (!FindChannel(notification.channel))
        Log::Warning(fmt::format("Local notifications: channel \"{}\" is not registered; the notification is kept anyway", notification.channel));
    if (_nextId == std::numeric_limits<int>::max()) _nextId = 1; // numbers would wrap; start over rather than go negative
    int id = _nextId++;
    _scheduled.push_back(ScheduledNotification{id, std::move(notification)});
    // The raised _nextId is saved along with the new entry, so numbering continues after this id
    // on the next run.
    Save();
    return id;
}

void LocalNotifications::Cancel(int id)
{
    auto it = std::remove_if(_scheduled.begin(), _scheduled.end(), [id](const ScheduledNotification& s) { return s.id == id; });
    // No match means nothing changed, so the store is not written.
    if (it == _scheduled.end()) return;
    _scheduled.erase(it, _scheduled.end());
    Save();
}

void LocalNotifications::CancelAll()
{
    if (_scheduled.empty()) return;
    _scheduled.clear();
    Save();
}

// Sorts a copy and leaves _scheduled in the order of scheduling; the stable sort keeps that order
// for equal times.
std::vector<ScheduledNotification> LocalNotifications::Scheduled() const
{
    std::vector<ScheduledNotification> sorted = _scheduled;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const ScheduledNotification& a, const ScheduledNotification& b) { return a.notification.fireTime < b.notification.fireTime; });
    return sorted;
}

// A notification due exactly at now counts as due. With an empty presenter the due ones are still
// removed, just not shown.
void LocalNotifications::Update(std::chrono::system_clock::time_point now)
{
    std::vector<ScheduledNotification> due;
    for (auto it = _scheduled.begin(); it != _scheduled.end();) {
        if (it->notification.fireTime <= now) {
            due.push_back(std::move(*it));
            it = _scheduled.erase(it);
        } else {
            ++it;
        }
    }
    if (due.empty()) return;
    // Removal and saving are finished before the presenter runs, so it may schedule or cancel
    // without disturbing the loop over due, and what is being shown is no longer in the saved
    // state.
    Save();
    std::stable_sort(due.begin(), due.end(),
                     [](const ScheduledNotification& a, const ScheduledNotification& b) { return a.notification.fireTime < b.notification.fireTime; });
    for (const ScheduledNotification& scheduled : due)
        if (_presenter) _presenter(scheduled.notification, FindChannel(scheduled.notification.channel));
}

// With notifications at 9:00, 10:00, 11:00 and 13:00 and now at 12:00, those of 9:00 and 10:00 are
// dropped, 11:00 is shown, 13:00 keeps waiting, and the result is 2.
int LocalNotifications::CatchUp(std::chrono::system_clock::time_point now)
{
    const ScheduledNotification* latest = nullptr;
    // The <= lets the later entry in the list win when two share the latest time.
    for (const ScheduledNotification& s : _scheduled)
        if (s.notification.fireTime <= now && (!latest || latest->notification.fireTime <= s.notification.fireTime)) latest = &s;
    if (!latest) return 0;
    // The id is copied because latest points into _scheduled, whose elements move during the erase
    // below.
    const int keep = latest->id;
    const auto before = _scheduled.size();
    std::erase_if(_scheduled, [&](const ScheduledNotification& s) { return s.id != keep && s.notification.fireTime <= now; });
    const int dropped = static_cast<int>(before - _scheduled.size());
    if (dropped > 0) Save();
    // The one overdue notification left goes the usual way: Update removes it, saves and presents
    // it.
    Update(now);
    return dropped;
}

void LocalNotifications::ShowOnDesktop(const LocalNotification& notification, const NotificationChannel* channel)
{
    std::optional<std::filesystem::path> notifier = ProcessLauncher::FindOnPath("notify-send");
    if (notifier) {
        // The "--" ends the options, so a title starting with a dash is taken as text. A
        // notification without a registered channel gets importance 3, which is normal urgency.
        std::vector<std::string> argv = {notifier->string(), "--app-name=Scrumble", "--urgency", Urgency(channel ? channel->importance : 3),
                                         "--", notification.title, notification.text};
        if (ProcessLauncher::Launch(argv)) return;
        Log::Warning("Local notifications: notify-send could not be started");
    }
    Log::Info(fmt::format("Local notification (would show): {}: {}", notification.title, notification.text));
}

} // namespace Engine
