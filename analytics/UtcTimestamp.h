#pragma once
// ---------------------------------------------------------------------------
// UtcTimestamp: the stored form of a UTC time and the calendar facts the
// cohort and session counters need.
//
// Stored form (kept bit for bit, since old records were written by another
// runtime): a signed 64-bit integer whose bits 0–61 count 100-nanosecond
// ticks since 0001-01-01 00:00:00 UTC, bit 62 set as the UTC marker, bit 63
// clear. 2024-03-05 00:00:00 UTC is 5250137954427387904. Decoding takes bits
// 0–61 as ticks, so a stored 0 is 0001-01-01 00:00:00. Times are held in
// ticks throughout, so decode → encode gives back the same integer.
//
// All calendar facts are UTC calendar facts: days start at 00:00 UTC,
// weeks start on Monday.
// ---------------------------------------------------------------------------
#include <chrono>
#include <cstdint>
#include <ratio>
#include <string>

namespace QuillonModules::Analytics {

class UtcTimestamp {
public:
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
    using TimePoint = std::chrono::sys_time<Ticks>;

    static constexpr int64_t UTC_KIND_BIT = int64_t{1} << 62;
    static constexpr int64_t TICKS_MASK = UTC_KIND_BIT - 1;
    // Ticks from 0001-01-01 to 1970-01-01.
    static constexpr int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;

    static int64_t Encode(TimePoint time);
    static TimePoint Decode(int64_t stored);

    static int32_t Year(TimePoint time);
    // 1 for 1 January, up to 366.
    static int32_t DayOfYear(TimePoint time);
    // Monday 1 … Sunday 7.
    static int32_t Weekday(TimePoint time);
    // Week 1 holds 1 January; weeks start on Monday; 1 to 54.
    static int32_t WeekOfYear(TimePoint time);
    // Another calendar day than `earlier` (day of the year or year differ).
    static bool IsOtherDay(TimePoint earlier, TimePoint now);
    // Whole days from `from` to `to`, cut towards zero.
    static int32_t WholeDaysBetween(TimePoint from, TimePoint to);

    // "yyyy-MM-dd".
    static std::string FormatDay(TimePoint time);
    // "M/d/yyyy h:mm:ss AM", the general form used in log lines.
    static std::string FormatGeneral(TimePoint time);
};

} // namespace QuillonModules::Analytics
