// The held-back event queue: text forms, stored form, reuse of records, damaged storage.
#include <gtest/gtest.h>

#include "analytics/AnalyticsDictionary.h"
#include "analytics/TrackEventCacheDataQueue.h"
#include "engine/Prefs.h"
#include "tests/analytics/AnalyticsTestSupport.h"

using namespace AnalyticsTesting;
using Engine::LogLevel;
using Engine::Prefs;

namespace {

// Drives the queue that holds events until they may be sent, both in memory and through its JSON
// text in Prefs. Enqueue flattens the dictionaries into parallel lists of key and value texts, and
// Save and Load carry those lists across launches, so a value's original type is gone once it has
// been queued. Loading damaged text keeps the entries it can read and puts the stored text aside
// under a second key.
class PendingEventsTest : public AnalyticsTest {
protected:
    const std::string key = "Analytics_Events_To_Track";
};

// Null has no text of its own, so a marker text stands for it. An event value that happens to
// equal the marker therefore comes back as null too, as looks_null shows.
TEST_F(PendingEventsTest, ValuesComeBackAsTextsAndNullStaysNull) {
    TrackEventCacheDataQueue queue;
    const AnalyticsDictionary event{{"win", false}, {"level", int32_t{2}}, {"missing", nullptr},
                                    {"looks_null", "__ANALYTICS_MODULE_NULL_VALUE"}, {"ratio", 0.25}};
    const AnalyticsDictionary user{{"session", int32_t{1}}};
    queue.Enqueue("game_level_completed", &event, &user, ETrackingEndpoint::FIREBASE);
    queue.Enqueue("no_data", nullptr, nullptr, ETrackingEndpoint::APPSFLYER);

    // The pointer leads to a record the queue will use again, so it is read before anything else
    // is enqueued.
    const TrackEventCacheData* first = queue.Dequeue();
    EXPECT_EQ(first->eventName, "game_level_completed");
    EXPECT_EQ(first->endPoint, ETrackingEndpoint::FIREBASE);
    const AnalyticsDictionary back = first->GetEventData();
    EXPECT_EQ(*back.Find("win"), AnalyticsValue("False"));
    EXPECT_EQ(*back.Find("level"), AnalyticsValue("2"));
    EXPECT_TRUE(back.Find("missing")->IsNull());
    EXPECT_TRUE(back.Find("looks_null")->IsNull());
    EXPECT_EQ(*back.Find("ratio"), AnalyticsValue("0.25"));
    EXPECT_EQ(*first->GetUserData().Find("session"), AnalyticsValue("1"));

    const TrackEventCacheData* second = queue.Dequeue();
    // A null dictionary reads back as an empty one.
    EXPECT_TRUE(second->GetEventData().Empty());
    EXPECT_TRUE(second->GetUserData().Empty());
    EXPECT_EQ(queue.Dequeue(), nullptr);
}

TEST_F(PendingEventsTest, StoredFormIsFlushedAndSurvivesARestart) {
    auto queue = TrackEventCacheDataQueue::Load();
    // With nothing stored, Load gives an empty queue and not null.
    EXPECT_EQ(queue->Count(), 0);
    queue->Save();
    EXPECT_EQ(Prefs::GetString(key), "{\"m_data\":[]}");
    const AnalyticsDictionary event{{"win", true}, {"nothing", nullptr}};
    const AnalyticsDictionary user{{"app", "Scrumble"}};
    queue->Enqueue("game_level_completed", &event, &user, ETrackingEndpoint::AMPLITUDE);
    queue->Save();
    // Keys and values pair up by position, and the endpoint is stored as its enum number, 0 for
    // AMPLITUDE.
    EXPECT_EQ(Prefs::GetString(key),
              R"({"m_data":[{"eventName":"game_level_completed","m_eventDataKeys":["win","nothing"],)"
              R"("m_eventDataValues":["True","__ANALYTICS_MODULE_NULL_VALUE"],"m_userDataKeys":["app"],)"
              R"("m_userDataValues":["Scrumble"],"endPoint":0}]})");
    ReopenStore(); // Save flushed: the next launch finds it
    auto reloaded = TrackEventCacheDataQueue::Load();
    ASSERT_EQ(reloaded->Count(), 1);
    EXPECT_EQ(reloaded->ToJsonText(), queue->ToJsonText());
}

TEST_F(PendingEventsTest, OlderMemberNamesLoadWithTheirLists) {
    // These member names lack the m_ prefix that Save writes. Reading has to accept both forms, or
    // events stored under the older names would lose their data.
    Prefs::SetString(key, R"({"m_data":[{"eventName":"old","eventDataKeys":["a","b"],"eventDataValues":["1","2"],)"
                          R"("userDataKeys":["u"],"userDataValues":["v"],"endPoint":2}]})");
    auto queue = TrackEventCacheDataQueue::Load();
    ASSERT_EQ(queue->Count(), 1);
    const TrackEventCacheData& entry = queue->At(0);
    EXPECT_EQ(entry.EventDataKeys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(entry.EventDataValues(), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(entry.UserDataValues(), std::vector<std::string>{"v"});
    EXPECT_EQ(entry.endPoint, ETrackingEndpoint::FIREBASE);
}

TEST_F(PendingEventsTest, DamagedStorageLosesNothingReadable) {
    // The three texts fail in different ways: cut-off JSON, an array where an object is expected,
    // and an object without m_data.
    for (const std::string& bad : {std::string("{\"m_data\":"), std::string("[]"), std::string("{\"other\":1}")}) {
        Prefs::SetString(key, bad);
        // Cleared for each text, so that a message from the previous one cannot satisfy the
        // checks.
        logLines.clear();
        EXPECT_EQ(TrackEventCacheDataQueue::Load()->Count(), 0) << bad;
        EXPECT_TRUE(Logged(LogLevel::Error, "Saved data is corrupted, creating new Queue")) << bad;
        EXPECT_TRUE(Logged(LogLevel::Warning, "was kept under 'Analytics_Events_To_Track.corrupt-")) << bad;
    }
    // One bad entry is left out; the others stay in order.
    Prefs::SetString(key, R"({"m_data":[{"eventName":"a","endPoint":0},)"
                          R"({"eventName":"b","m_eventDataKeys":["k1","k2"],"m_eventDataValues":["v"],"endPoint":0},)"
                          R"({"eventName":"c","endPoint":"zero"},{"eventName":"d","endPoint":1}]})");
    logLines.clear();
    auto queue = TrackEventCacheDataQueue::Load();
    // Entry b has two keys but one value, and entry c has a text as its endpoint, so both go; a
    // and d close up to indexes 0 and 1.
    ASSERT_EQ(queue->Count(), 2);
    EXPECT_EQ(queue->At(0).eventName, "a");
    EXPECT_EQ(queue->At(1).eventName, "d");
    EXPECT_EQ(CountLogged(LogLevel::Error, "cannot be read and is left out"), 2);
    EXPECT_TRUE(Logged(LogLevel::Warning, "was kept under 'Analytics_Events_To_Track.corrupt-"));
}

TEST_F(PendingEventsTest, DequeuedRecordsAreReusedLastInFirstOut) {
    TrackEventCacheDataQueue queue;
    for (const char* name : {"one", "two", "three"}) queue.Enqueue(name, nullptr, nullptr, ETrackingEndpoint::AMPLITUDE);
    queue.Dequeue();
    const TrackEventCacheData* second = queue.Dequeue();
    // The records of "one" and "two" are free by now. "two" was freed last, so "four" takes over
    // its record and the pointer in second now shows the new event.
    queue.Enqueue("four", nullptr, nullptr, ETrackingEndpoint::AMPLITUDE);
    ASSERT_EQ(queue.Count(), 2);
    EXPECT_EQ(queue.At(0).eventName, "three");
    EXPECT_EQ(&queue.At(1), second);
    EXPECT_EQ(queue.At(1).eventName, "four");
}

} // namespace
