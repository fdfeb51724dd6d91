// The stored tick form of UTC times and the calendar facts of cohorts and sessions.
#include <gtest/gtest.h>

#include <chrono>

#include "analytics/AnalyticsUserData.h"
#include "analytics/UtcTimestamp.h"

using namespace QuillonModules::Analytics;
using namespace std::chrono;

namespace {

UtcTimestamp::TimePoint At(int y, unsigned m, unsigned d, int h = 0, int min = 0) {
    return UtcTimestamp::TimePoint(sys_days{year{y} / month{m} / day{d}} + hours{h} + minutes{min});
}

TEST(CohortCalendarTest, TimestampsUseTheStoredTickFormBitForBit) {
    EXPECT_EQ(UtcTimestamp::Encode(At(2024, 3, 5)), 5250137954427387904);
    EXPECT_EQ(UtcTimestamp::Decode(5250137954427387904), At(2024, 3, 5));
    // Ticks finer than a microsecond, written by another runtime, survive decode and encode.
    const int64_t stored = 5250137954427387904 + 8'640'000'000'00 + 1234567;
    EXPECT_EQ(UtcTimestamp::Encode(UtcTimestamp::Decode(stored)), stored);
    // Only bits 0-61 are ticks; a stored 0 is the first tick of year 1.
    EXPECT_EQ(UtcTimestamp::Decode(stored | (int64_t{1} << 63)), UtcTimestamp::Decode(stored));
    EXPECT_EQ(UtcTimestamp::FormatDay(UtcTimestamp::Decode(0)), "0001-01-01");
    EXPECT_EQ(UtcTimestamp::Encode(UtcTimestamp::Decode(0)), UtcTimestamp::UTC_KIND_BIT);
}

TEST(CohortCalendarTest, DayWeekdayAndWeekOnBoundaries) {
    struct Case {
        UtcTimestamp::TimePoint time;
        const char* day;
        int dayOfYear, weekday, week;
    };
    const Case cases[] = {
        {At(2024, 3, 5, 23, 30), "2024-03-05", 65, 2, 10},
        {At(2023, 1, 1), "2023-01-01", 1, 7, 1},   // a Sunday: week 1 is a single day
        {At(2023, 1, 2), "2023-01-02", 2, 1, 2},   // the first Monday starts week 2
        {At(2023, 12, 31, 23, 59), "2023-12-31", 365, 7, 53},
        {At(2024, 12, 31), "2024-12-31", 366, 2, 53}, // leap year, starts on a Monday
        {At(2012, 12, 31), "2012-12-31", 366, 1, 54}, // leap year starting on a Sunday: week 54
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UtcTimestamp::FormatDay(c.time), c.day);
        EXPECT_EQ(UtcTimestamp::DayOfYear(c.time), c.dayOfYear) << c.day;
        EXPECT_EQ(AnalyticsUserData::GetWeekdayNumber(c.time), c.weekday) << c.day;
        EXPECT_EQ(AnalyticsUserData::GetWeekNumber(c.time), c.week) << c.day;
    }
}

TEST(CohortCalendarTest, NewDaysAndWholeDaysAreUtcCalendarFacts) {
    EXPECT_FALSE(UtcTimestamp::IsOtherDay(At(2024, 3, 5, 0, 0), At(2024, 3, 5, 23, 59)));
    EXPECT_TRUE(UtcTimestamp::IsOtherDay(At(2024, 3, 5, 23, 59), At(2024, 3, 6, 0, 0)));
    EXPECT_TRUE(UtcTimestamp::IsOtherDay(At(2023, 12, 31, 23, 59), At(2024, 1, 1, 0, 1)));
    // Same day of the year, one year later (2023-03-06 and 2024-03-05 are both day 65).
    EXPECT_TRUE(UtcTimestamp::IsOtherDay(At(2023, 3, 6, 12), At(2024, 3, 5, 12)));

    EXPECT_EQ(UtcTimestamp::WholeDaysBetween(At(2024, 3, 5, 10), At(2024, 3, 6, 22)), 1);  // 36 hours
    EXPECT_EQ(UtcTimestamp::WholeDaysBetween(At(2024, 3, 5, 23), At(2024, 3, 6, 1)), 0);   // next day, 2 hours
    EXPECT_EQ(UtcTimestamp::WholeDaysBetween(At(2024, 3, 6, 22), At(2024, 3, 5, 10)), -1); // clock set back
    EXPECT_EQ(UtcTimestamp::FormatGeneral(At(2024, 3, 5, 23, 30)), "3/5/2024 11:30:00 PM");
    EXPECT_EQ(UtcTimestamp::FormatGeneral(At(2024, 3, 5, 0, 5)), "3/5/2024 12:05:00 AM");
}

} // namespace
