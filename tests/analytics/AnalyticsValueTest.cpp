// Loosely typed values and the ordered map that carries them.
#include <gtest/gtest.h>

#include <string>

#include "analytics/AnalyticsDictionary.h"
#include "analytics/AnalyticsValue.h"

using namespace QuillonModules::Analytics;

namespace {

// Checks each kind of value in its two text forms, Text for reports and StoredText for storage.
// They differ only for null: Text gives an empty string, StoredText a marker. A whole double such
// as 3.0 loses its fraction and reads "3".
TEST(AnalyticsValueTest, TextFormsAreTheSameEverywhere) {
    struct Case {
        AnalyticsValue value;
        std::string text;
        std::string stored;
    };
    const Case cases[] = {
        {AnalyticsValue("level 3"), "level 3", "level 3"},
        {AnalyticsValue(int32_t{-42}), "-42", "-42"},
        {AnalyticsValue(int64_t{1709632800123}), "1709632800123", "1709632800123"},
        {AnalyticsValue(true), "True", "True"},
        {AnalyticsValue(false), "False", "False"},
        {AnalyticsValue(95.7), "95.7", "95.7"},
        {AnalyticsValue(3.0), "3", "3"},
        {AnalyticsValue(), "", "__ANALYTICS_MODULE_NULL_VALUE"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.Text(), c.text);
        EXPECT_EQ(c.value.StoredText(), c.stored);
    }
}

TEST(AnalyticsValueTest, StoredNullTextReadsBackAsNull) {
    EXPECT_TRUE(AnalyticsValue::FromStoredText("__ANALYTICS_MODULE_NULL_VALUE").IsNull());
    // Stored text carries no type, so a stored false comes back as the string "False".
    EXPECT_EQ(AnalyticsValue::FromStoredText("False"), AnalyticsValue("False"));
    EXPECT_EQ(AnalyticsValue::FromStoredText(""), AnalyticsValue(""));
}

TEST(AnalyticsDictionaryTest, KeepsFirstInsertionOrderAndReplacesInPlace) {
    AnalyticsDictionary map{{"b", 1}, {"a", "x"}, {"c", true}};
    // "a" keeps its place at index 1 although its value changes from text to a number; only the
    // new key "d" is appended, making four entries.
    map.Set("a", int64_t{7});
    map.SetNull("d");
    ASSERT_EQ(map.Count(), 4u);
    const char* order[] = {"b", "a", "c", "d"};
    for (std::size_t i = 0; i < map.Count(); ++i) EXPECT_EQ(map.Entries()[i].key, order[i]);
    EXPECT_EQ(*map.Find("a"), AnalyticsValue(int64_t{7}));
    EXPECT_TRUE(map.Find("d")->IsNull());
    EXPECT_EQ(map.Find("missing"), nullptr);
}

TEST(AnalyticsDictionaryTest, RefillsAfterClearAndGrowsPastItsIndex) {
    AnalyticsDictionary map;
    for (int round = 0; round < 3; ++round) {
        map.Clear();
        EXPECT_TRUE(map.Empty());
        // A lookup after Clear must not find an entry left from the round before.
        EXPECT_EQ(map.Find("key0"), nullptr);
        // The factor makes values differ by round: key37 holds 37, then 74, then 111, so a stale
        // value would show.
        for (int i = 0; i < 300; ++i) map.Set("key" + std::to_string(i), i * (round + 1));
        ASSERT_EQ(map.Count(), 300u);
        for (int i = 0; i < 300; i += 37) EXPECT_EQ(*map.Find("key" + std::to_string(i)), AnalyticsValue(i * (round + 1)));
        EXPECT_EQ(map.Entries()[299].key, "key299");
    }
    AnalyticsDictionary copy;
    copy.CopyFrom(map);
    EXPECT_EQ(copy, map);
}

} // namespace
