/*
 * Converts between the stored integer and a chrono time point, and derives calendar facts and text
 * from that time point. The calendar methods first floor the time to a UTC day, while
 * WholeDaysBetween works on the raw difference. No state is kept, so calls may come in any order.
 */
#include "analytics/UtcTimestamp.h"

#include <fmt/format.h>

namespace QuillonModules::Analytics {

using namespace std::chrono;

namespace {
// Floor, not a cast towards zero, keeps times before 1970 on their own day: 1969-12-31 12:00 is
// day -0.5 and floors to -1, 31 December.
year_month_day DateOf(UtcTimestamp::TimePoint time) { return year_month_day{floor<days>(time)}; }

// Counts from zero: 1 January gives 0 and 2024-03-05 gives 31 + 29 + 4 = 64.
int32_t DayIndexInYear(UtcTimestamp::TimePoint time) {
    const sys_days day = floor<days>(time);
    const sys_days newYear{year_month_day{day}.year() / January / 1};
    return static_cast<int32_t>((day - newYear).count());
}
} // namespace

int64_t UtcTimestamp::Encode(TimePoint time) {
    const int64_t ticks = time.time_since_epoch().count() + UNIX_EPOCH_TICKS;
    return (ticks & TICKS_MASK) | UTC_KIND_BIT;
}

UtcTimestamp::TimePoint UtcTimestamp::Decode(int64_t stored) {
    return TimePoint(Ticks((stored & TICKS_MASK) - UNIX_EPOCH_TICKS));
}

int32_t UtcTimestamp::Year(TimePoint time) { return static_cast<int>(DateOf(time).year()); }

int32_t UtcTimestamp::DayOfYear(TimePoint time) { return DayIndexInYear(time) + 1; }

int32_t UtcTimestamp::Weekday(TimePoint time) {
    return static_cast<int32_t>(weekday{floor<days>(time)}.iso_encoding());
}

// Shifting by New Year's distance from Monday makes the division step on Mondays. 2023 began on a
// Sunday, shift 6: 1 January gives 6 / 7 + 1 = 1, 2 January gives 7 / 7 + 1 = 2.
int32_t UtcTimestamp::WeekOfYear(TimePoint time) {
    const sys_days newYear{DateOf(time).year() / January / 1};
    const int32_t newYearFromMonday = static_cast<int32_t>(weekday{newYear}.iso_encoding()) - 1;
    return (DayIndexInYear(time) + newYearFromMonday) / 7 + 1;
}

// The year is needed too: 2023-03-05 and 2024-03-04 are both day 64.
bool UtcTimestamp::IsOtherDay(TimePoint earlier, TimePoint now) {
    return DayOfYear(earlier) != DayOfYear(now) || Year(earlier) != Year(now);
}

// Counts full 24-hour spans, not midnights: 23:00 to 01:00 gives 0 although IsOtherDay is true.
int32_t UtcTimestamp::WholeDaysBetween(TimePoint from, TimePoint to) {
    return static_cast<int32_t>(duration_cast<days>(to - from).count());
}

std::string UtcTimestamp::FormatDay(TimePoint time) {
    const year_month_day date = DateOf(time);
    return fmt::format("{:04}-{:02}-{:02}", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                       static_cast<unsigned>(date.day()));
}

std::string UtcTimestamp::FormatGeneral(TimePoint time) {
    const sys_days day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss<seconds> clock{floor<seconds>(time - day)};
    const int hour24 = static_cast<int>(clock.hours().count());
    // Hours 0 and 12 both show as 12, told apart by AM and PM; 13 shows as 1.
    const int hour12 = hour24 % 12 == 0 ? 12 : hour24 % 12;
    return fmt::format("{}/{}/{} {}:{:02}:{:02} {}", static_cast<unsigned>(date.month()),
                       static_cast<unsigned>(date.day()), static_cast<int>(date.year()), hour12,
                       clock.minutes().count(), clock.seconds().count(), hour24 < 12 ? "AM" : "PM");
}

} // namespace QuillonModules::Analytics
