// User-data records: the module's record, the conversion data, and how records are loaded.
#include <gtest/gtest.h>

#include "analytics/AnalyticsDictionary.h"
#include "analytics/AnalyticsUserData.h"
#include "analytics/ConversionData.h"
#include "analytics/UserDataLoader.h"
#include "engine/Prefs.h"
#include "tests/analytics/AnalyticsTestSupport.h"

using namespace AnalyticsTesting;
using Engine::LogLevel;
using Engine::Prefs;

namespace {

// The record tests share one round trip: Load reads the text stored in Prefs under a key or starts
// a new record, the test changes fields in memory, and Save or Prefs::SetString puts text back for
// the next Load. Assertions then look at the record, at the stored text and at logLines. Log lines
// pile up across loads, so logLines.clear() comes before a step whose messages could be confused
// with earlier ones.
class UserDataTest : public AnalyticsTest {
protected:
    // The same text is the Prefs key, the record's playerPrefsKey member and the start of its
    // backup keys. The expected strings below spell it out, so they must change together with it.
    const std::string key = "AnalyticsModule_User_Data";

    std::unique_ptr<AnalyticsUserData> Load() { return UserDataLoader::Load<AnalyticsUserData>(key); }
    std::unique_ptr<ConversionData> LoadConversion() {
        return UserDataLoader::Load<ConversionData>("Analytics_Conversion_Data");
    }
    // Finds the backup through the log, because the part of its key after ".corrupt-" is not
    // fixed. The first line that names a backup of storedKey decides the result, so older lines of
    // that kind must be cleared beforehand. Without such a line the answer is false.
    bool HasBackupOf(const std::string& storedKey, const std::string& text) {
        for (const auto& [level, line] : logLines) {
            const auto at = line.find("kept under '" + storedKey + ".corrupt-");
            if (at == std::string::npos) continue;
            // The search starts at "kept", so quotes earlier in the line do no harm. For example,
            // "kept under 'K.corrupt-7'" gives K.corrupt-7, the text between the next two quotes.
            const auto start = line.find('\'', at) + 1;
            const std::string backupKey = line.substr(start, line.find('\'', start) - start);
            return Prefs::GetString(backupKey) == text;
        }
        return false;
    }
};

TEST_F(UserDataTest, NewRecordDescribesTheInstallMomentInUtc) {
    // Half an hour before midnight, so a date taken in a time zone ahead of UTC by 30 minutes or
    // more would already be March 6.
    AnalyticsClock::Set(At(2024, 3, 5, 23, 30, 0));
    Engine::Screen::Set(1080, 1920, {0, 0, 1080, 1920}, 420.f);
    const auto record = Load();
    EXPECT_EQ(record->cohortDay, "2024-03-05");
    // 2024 is a leap year: 31 + 29 + 5 = 65. January 1 was a Monday, so day 65 is a Tuesday (2) in
    // the tenth week, since 64 / 7 gives nine full weeks before it.
    EXPECT_EQ(record->cohortDayNumber, 65);
    EXPECT_EQ(record->cohortYearNumber, 2024);
    EXPECT_EQ(record->cohortWeekday, 2);
    EXPECT_EQ(record->cohortWeekNumber, 10);
    EXPECT_EQ(record->cohortDateTime, record->lastSessionDateTime);
    EXPECT_EQ(UtcTimestamp::Decode(record->cohortDateTime), At(2024, 3, 5, 23, 30, 0));
    EXPECT_EQ(record->appName, "Scrumble");
    EXPECT_EQ(record->deviceId, fake.DeviceUniqueId());
    EXPECT_EQ(record->startVersion, "1.2.0");
    EXPECT_EQ(record->appVersion, "1.2.0");
    EXPECT_EQ(record->deviceType, "phone");
    EXPECT_TRUE(record->isNewUser);
    EXPECT_EQ(record->sessionCount, 0);
    EXPECT_TRUE(Logged(LogLevel::Debug, "Creating new user (AnalyticsModule_User_Data)\n[UserData] lastLoginDateTime:3/5/2024 11:30:00 PM"));

    // Stored at once, compact, saved fields in declaration order with the key first.
    const std::string stored = Prefs::GetString(key);
    // rfind with position 0 can match only at the start, so this is a prefix test. It fixes the
    // order of the first members and the absence of spaces.
    EXPECT_EQ(stored.rfind("{\"playerPrefsKey\":\"AnalyticsModule_User_Data\",\"appName\":\"Scrumble\",\"deviceId\":", 0), 0u);
    // The timestamp is stored as one 64-bit integer. The same number closes the text as
    // lastSessionDateTime, because a new record has had no later session.
    EXPECT_NE(stored.find("\"cohortDateTime\":5250138800427387904,"), std::string::npos) << stored;
    EXPECT_TRUE(stored.ends_with(",\"isNewUser\":true,\"lastSessionDateTime\":5250138800427387904}")) << stored;
    // The next load gives back the same record, timestamps bit for bit.
    EXPECT_EQ(Load()->ToJsonText(), stored);
}

TEST_F(UserDataTest, DeviceTypeFollowsTheScreenDiagonal) {
    struct Case {
        int width, height;
        float dpi;
        const char* type;
    };
    // Diagonal in inches is sqrt(w² + h²) / dpi: 1080x1920 at 420 gives about 5.2, 1600x2560 at
    // 240 about 12.6. The height of 0 makes the third exactly 700 / 100 = 7.0, which pins the edge
    // case: seven inches still counts as a phone.
    const Case cases[] = {{1080, 1920, 420.f, "phone"}, {1600, 2560, 240.f, "tab"}, {700, 0, 100.f, "phone"}};
    for (const Case& c : cases) {
        Engine::Screen::Set(c.width, c.height, {0, 0, float(c.width), float(c.height)}, c.dpi);
        EXPECT_EQ(AnalyticsUserData::GetDeviceType(), c.type) << c.width << "x" << c.height;
    }
}

TEST_F(UserDataTest, StoredMembersMayComeInAnyOrderAndUnknownOnesAreIgnored) {
    auto original = Load();
    // These changes stay in memory. They reach Prefs only through the rearranged text below, not
    // through Save.
    original->sessionCount = 12;
    original->lastSeen = 1709632800;
    // A named object is needed here, since items() in the loop only refers to the JSON it walks.
    // The ordered type keeps insertion order, which lets lastSeen move ahead of the other members.
    nlohmann::ordered_json json = original->ToJson();
    nlohmann::ordered_json reordered = {{"futureField", 1}, {"lastSeen", 1709632800}};
    for (const auto& [k, v] : json.items())
        if (k != "lastSeen" && k != "timeSpentInGame") reordered[k] = v;
    Prefs::SetString(key, reordered.dump());
    const auto loaded = Load();
    EXPECT_EQ(loaded->sessionCount, 12);
    EXPECT_EQ(loaded->lastSeen, 1709632800);
    // timeSpentInGame was left out of the text, and a missing member loads as 0 without making the
    // record count as damaged.
    EXPECT_EQ(loaded->timeSpentInGame, 0);
    EXPECT_EQ(loaded->cohortDateTime, original->cohortDateTime);
    EXPECT_FALSE(Logged(LogLevel::Error, "Old user"));
}

TEST_F(UserDataTest, AnyTextSurvivesTheStoredForm) {
    auto record = Load();
    // Covers what JSON must escape (quote, backslash, newline, tab, a control byte) as well as
    // two-byte and four-byte UTF-8 sequences.
    record->appName = "Scr\"umble\\ \n\t\x01 K\xc3\xa4rt \xf0\x9f\x8f\x8e";
    record->deviceId = std::string("broken \xff\xfe utf-8");
    record->Save();
    const auto loaded = Load();
    EXPECT_EQ(loaded->appName, record->appName);
    // Each bad byte gets its own replacement: \xff and \xfe become two U+FFFD, three bytes each.
    EXPECT_EQ(loaded->deviceId, "broken \xef\xbf\xbd\xef\xbf\xbd utf-8"); // bad bytes become U+FFFD, the rest stays
    EXPECT_EQ(loaded->cohortDateTime, record->cohortDateTime);
}

TEST_F(UserDataTest, AnInvalidRecordIsReplacedAndItsTextKept) {
    auto record = Load();
    // Save does not check validity, so the bad count reaches Prefs and is noticed only by the next
    // Load.
    record->sessionCount = -1;
    record->Save();
    const std::string bad = Prefs::GetString(key);
    logLines.clear();
    // Moving the clock makes a rebuilt record distinguishable from the old one by its cohort day.
    AnalyticsClock::Set(At(2024, 6, 1, 8, 0, 0));
    const auto fresh = Load();
    const int error = LineIndex("session is invalid :: -1");
    // The specific reason must be logged before the general "Old user" line. The assertion also
    // stops the test if the reason is missing, as any later index would be greater than a negative
    // one.
    ASSERT_GE(error, 0);
    EXPECT_GT(LineIndex("Old user, but data is not valid!\nuserData: [UserData]"), error);
    EXPECT_EQ(fresh->sessionCount, 0);
    EXPECT_EQ(fresh->cohortDay, "2024-06-01"); // a new cohort
    EXPECT_TRUE(HasBackupOf(key, bad));
    EXPECT_EQ(Prefs::GetString(key), fresh->ToJsonText());
}

TEST_F(UserDataTest, UnreadableStoredTextStartsANewRecord) {
    // Four ways to fail: a member of the wrong type, text that is not JSON, JSON that is not an
    // object, and a number out of range. 4294967296 is 2^32, which cut down to 32 bits would
    // become 0 and pass for a valid count.
    for (const std::string& bad : {std::string("{\"sessionCount\":\"three\"}"), std::string("not json"),
                                  std::string("[1,2]"), std::string("{\"sessionCount\":4294967296}")}) {
        Prefs::SetString(key, bad);
        logLines.clear();
        const auto fresh = Load();
        EXPECT_TRUE(Logged(LogLevel::Error, "Old user, but serialization failed!")) << bad;
        EXPECT_TRUE(HasBackupOf(key, bad)) << bad;
        EXPECT_TRUE(fresh->isNewUser) << bad;
    }
}

TEST_F(UserDataTest, ValidityChecksRunInOrderAndStopAtTheFirstFailure) {
    struct Case {
        void (*spoil)(AnalyticsUserData&);
        const char* error;
    };
    // The first case spoils two fields but expects only the appName message, which shows both the
    // order and the early stop. Text made of blanks or a tab counts as empty.
    const Case cases[] = {
        {[](AnalyticsUserData& r) { r.appName = "  "; r.deviceId = ""; }, "appName is invalid"},
        {[](AnalyticsUserData& r) { r.deviceId = "\t"; }, "deviceId is invalid"},
        {[](AnalyticsUserData& r) { r.cohortDayNumber = 0; }, "cohortDayNumber is invalid"},
        {[](AnalyticsUserData& r) { r.deviceType = ""; }, "deviceType is invalid"},
        {[](AnalyticsUserData& r) { r.uninterruptedSessionCount = -2; }, "uninterrupted session is invalid :: -2"},
        {[](AnalyticsUserData& r) { r.timeSpentInGame = -5; }, "timeSpentInGame is invalid :: -5"},
        {[](AnalyticsUserData& r) { r.lastSeen = -1; }, "lastSeen is invalid :: -1"},
    };
    for (const Case& c : cases) {
        // The spoiled record is never saved, so each round, and the last check after the loop,
        // starts from a valid stored record.
        auto record = Load();
        c.spoil(*record);
        logLines.clear();
        EXPECT_FALSE(record->IsValid()) << c.error;
        // Exactly one line: a second one would mean that checking went on after the first failure.
        ASSERT_EQ(logLines.size(), 1u) << c.error;
        EXPECT_NE(logLines[0].second.find(c.error), std::string::npos) << logLines[0].second;
    }
    EXPECT_TRUE(Load()->IsValid());
}

TEST_F(UserDataTest, UserPropertiesGoOutUnderTheirNames) {
    auto record = Load();
    record->sessionCount = 3;
    record->lastSeen = int64_t{1709632800};
    AnalyticsDictionary properties;
    record->Populate(properties);
    const char* names[] = {"app", "uuid", "appsflyer_id", "idfa_gaid", "cohort_day", "cohort_day_number",
                           "cohort_year_number", "cohort_weekday", "cohort_week_number", "start_version",
                           "device_type", "app_version", "session", "days_after_install",
                           "active_days_after_install", "time_spent_in_game", "session_uninterrupted", "last_seen",
                           "analytics_module_version"};
    // Must hold before the loop, which indexes Entries() by position. Both the names and their
    // order are compared, so a new property needs its place in this list.
    ASSERT_EQ(properties.Count(), std::size(names));
    for (std::size_t i = 0; i < std::size(names); ++i) EXPECT_EQ(properties.Entries()[i].key, names[i]);
    EXPECT_EQ(*properties.Find("session"), AnalyticsValue(int32_t{3}));
    EXPECT_EQ(*properties.Find("last_seen"), AnalyticsValue(int64_t{1709632800}));
    EXPECT_EQ(*properties.Find("analytics_module_version"), AnalyticsValue("2.4.13"));
}

TEST_F(UserDataTest, ConversionDataKeepsDeliveredOrderAsTexts) {
    auto data = LoadConversion();
    data->SetConversionData(R"({"media_source":null,"campaign":"spring","af_status":"Non-organic","clicks":3,"is_first":true,"cost":1.5})");
    EXPECT_TRUE(data->HasReceivedData());
    EXPECT_EQ(data->Keys(), (std::vector<std::string>{"media_source", "campaign", "af_status", "clicks", "is_first", "cost"}));
    // A JSON null has no text of its own, so a marker stands in for it in the list. Populate turns
    // the marker back into a null value, while numbers go out as text, such as "3".
    EXPECT_EQ(data->Values(), (std::vector<std::string>{"__ANALYTICS_MODULE_NULL_VALUE", "spring", "Non-organic", "3", "True", "1.5"}));
    AnalyticsDictionary properties;
    data->Populate(properties);
    EXPECT_TRUE(properties.Find("media_source")->IsNull());
    EXPECT_EQ(*properties.Find("clicks"), AnalyticsValue("3"));
    // Saved at once, and read back on the next launch.
    EXPECT_EQ(LoadConversion()->Values(), data->Values());
}

TEST_F(UserDataTest, ConversionDataThatIsEmptyOrNotJson) {
    auto data = LoadConversion();
    // Taken after the load, so the comparison in the loop covers only what SetConversionData does
    // with blank text.
    const std::string saved = Prefs::GetString("Analytics_Conversion_Data");
    for (const char* blank : {"", "   "}) {
        data->SetConversionData(blank);
        EXPECT_FALSE(data->HasReceivedData());
        EXPECT_TRUE(Logged(LogLevel::Warning, "Empty conversionData"));
        EXPECT_EQ(Prefs::GetString("Analytics_Conversion_Data"), saved); // nothing saved
    }
    // An empty object differs from blank text: it still does not count as received data, but the
    // record with its empty key list is saved.
    data->SetConversionData("{}");
    EXPECT_FALSE(data->HasReceivedData());
    EXPECT_TRUE(data->Keys().empty());
    EXPECT_NE(Prefs::GetString("Analytics_Conversion_Data").find("\"m_cachedConversionDataKeys\":[]"), std::string::npos);

    logLines.clear();
    data->SetConversionData("media_source=google&campaign=x");
    // Unparsable text does count as received. One made-up pair, media_source with
    // invalid_json_format, takes the place of the data, and the raw text is held apart from it.
    EXPECT_TRUE(data->HasReceivedData());
    EXPECT_EQ(data->Keys(), std::vector<std::string>{"media_source"});
    EXPECT_EQ(data->Values(), std::vector<std::string>{"invalid_json_format"});
    EXPECT_TRUE(Logged(LogLevel::Error, "media_source=google&campaign=x")); // the full text, in an error line
    EXPECT_EQ(LoadConversion()->RejectedText(), "media_source=google&campaign=x"); // kept, never sent
}

TEST_F(UserDataTest, ConversionTimeoutAndItsStoredForms) {
    auto data = LoadConversion();
    EXPECT_FALSE(data->CanTrack());
    // Tracking is blocked until data arrives or the wait is given up. The timeout is stored at
    // once, so a freshly loaded record knows of it too.
    data->DoTimeout();
    EXPECT_TRUE(data->CanTrack());
    EXPECT_TRUE(LoadConversion()->HasTimedOut());
    // Data may still arrive after a timeout. Once it is there, another timeout is reported as an
    // error.
    data->SetConversionData(R"({"media_source":"organic"})");
    logLines.clear();
    data->DoTimeout();
    EXPECT_TRUE(Logged(LogLevel::Error, "Trying to timeout conversion data but data was present!"));

    // Older member names load; lists of different lengths are rejected for a new, empty record.
    Prefs::SetString("Analytics_Conversion_Data",
                     R"({"playerPrefsKey":"Analytics_Conversion_Data","m_hasConversionData":true,"cachedConversionDataKeys":["a"],"cachedConversionDataValues":["b"]})");
    EXPECT_EQ(LoadConversion()->Values(), std::vector<std::string>{"b"});
    // Keys and values are paired by position; with two keys and one value, "b" would have no
    // partner.
    Prefs::SetString("Analytics_Conversion_Data", R"({"m_hasConversionData":true,"m_cachedConversionDataKeys":["a","b"],"m_cachedConversionDataValues":["x"]})");
    const auto reset = LoadConversion();
    EXPECT_TRUE(Logged(LogLevel::Error, "Conversion Keys count doesn't match Conversion Values count"));
    EXPECT_FALSE(reset->HasReceivedData());
    EXPECT_TRUE(reset->Keys().empty());
}

} // namespace
