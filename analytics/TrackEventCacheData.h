#pragma once
// ---------------------------------------------------------------------------
// TrackEventCacheData: one held-back event — its name, its endpoint, and its
// event data and the user data of the moment it was reported, each as two
// parallel lists of texts.
//
// Values are kept in their text form (STRING_NULL_VALUE for null), so a
// held-back event reaches its endpoint with text values where a direct one
// would carry numbers or booleans; a text that equals STRING_NULL_VALUE comes
// back as null. Records are reused by the queue, so Fill keeps the lists'
// storage. Invariant: each key list is as long as its value list.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "analytics/ETrackingEndpoint.h"

namespace QuillonModules::Analytics {

class AnalyticsDictionary;

class TrackEventCacheData {
public:
    std::string eventName;
    ETrackingEndpoint endPoint = ETrackingEndpoint::AMPLITUDE;
    // The session the event was reported in (its start in ms); 0 when unknown (older stored events).
    int64_t sessionId = 0;

    // Null maps are stored as empty lists.
    void Fill(const std::string& name, const AnalyticsDictionary* eventData, const AnalyticsDictionary* userData,
              ETrackingEndpoint endpoint, int64_t session = 0);
    AnalyticsDictionary GetEventData() const;
    AnalyticsDictionary GetUserData() const;

    const std::vector<std::string>& EventDataKeys() const { return m_eventDataKeys; }
    const std::vector<std::string>& EventDataValues() const { return m_eventDataValues; }
    const std::vector<std::string>& UserDataKeys() const { return m_userDataKeys; }
    const std::vector<std::string>& UserDataValues() const { return m_userDataValues; }

    // The stored form: "eventName", the four lists, "endPoint", "sessionId" when known (written into a cleared buffer).
    void WriteJsonText(std::string& out) const;
    // Reads a stored entry, also under the older list names without "m_".
    // Throws for a member of the wrong type or lists of different lengths.
    void ReadJson(const nlohmann::json& json);

private:
    static void DictionaryToDoubleArray(const AnalyticsDictionary* map, std::vector<std::string>& keys,
                                        std::vector<std::string>& values);
    static AnalyticsDictionary DoubleArrayToDictionary(const std::vector<std::string>& keys,
                                                       const std::vector<std::string>& values);

    std::vector<std::string> m_eventDataKeys;
    std::vector<std::string> m_eventDataValues;
    std::vector<std::string> m_userDataKeys;
    std::vector<std::string> m_userDataValues;
};

} // namespace QuillonModules::Analytics
