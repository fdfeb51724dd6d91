#include "analytics/TrackEventCacheData.h"

#include <stdexcept>

#include "analytics/AnalyticsDictionary.h"
#include "analytics/JsonFields.h"
#include "analytics/JsonTextWriter.h"

namespace QuillonModules::Analytics {

namespace {
// Resizes a reused list to n texts without giving up the texts' buffers.
void ResizeKeepingBuffers(std::vector<std::string>& list, std::size_t n) {
    // Cuts only the surplus, so the remaining strings keep their capacity. Going from 5 to 3
    // destroys the last two; going from 3 to 5 appends two empty ones.
    if (list.size() > n) list.resize(n);
    while (list.size() < n) list.emplace_back();
}

// Unlike JsonFields::Read, a missing member empties the list, so nothing from earlier contents of
// the record stays behind.
void ReadList(const nlohmann::json& json, std::string_view name, std::string_view olderName,
              std::vector<std::string>& list) {
    if (const nlohmann::json* member = JsonFields::Member(json, name, olderName)) {
        list = member->get<std::vector<std::string>>();
    } else {
        list.clear();
    }
}
} // namespace

void TrackEventCacheData::Fill(const std::string& name, const AnalyticsDictionary* eventData,
                               const AnalyticsDictionary* userData, ETrackingEndpoint endpoint, int64_t session) {
    eventName = name;
    endPoint = endpoint;
    sessionId = session;
    DictionaryToDoubleArray(eventData, m_eventDataKeys, m_eventDataValues);
    DictionaryToDoubleArray(userData, m_userDataKeys, m_userDataValues);
}

AnalyticsDictionary TrackEventCacheData::GetEventData() const {
    return DoubleArrayToDictionary(m_eventDataKeys, m_eventDataValues);
}

AnalyticsDictionary TrackEventCacheData::GetUserData() const {
    return DoubleArrayToDictionary(m_userDataKeys, m_userDataValues);
}

void TrackEventCacheData::DictionaryToDoubleArray(const AnalyticsDictionary* map, std::vector<std::string>& keys,
                                                  std::vector<std::string>& values) {
    // A null map counts as zero entries: both lists are emptied before the early return below.
    const std::size_t count = map ? map->Count() : 0;
    ResizeKeepingBuffers(keys, count);
    ResizeKeepingBuffers(values, count);
    if (!map) return;
    std::size_t i = 0;
    for (const AnalyticsDictionary::Entry& entry : *map) {
        keys[i].assign(entry.key);
        if (entry.value.IsNull()) {
            values[i].assign(AnalyticsValue::STRING_NULL_VALUE);
        } else {
            // The slot may still hold text of an earlier event, and AppendText adds to what is
            // there.
            values[i].clear();
            entry.value.AppendText(values[i]);
        }
        ++i;
    }
}

AnalyticsDictionary TrackEventCacheData::DoubleArrayToDictionary(const std::vector<std::string>& keys,
                                                                 const std::vector<std::string>& values) {
    AnalyticsDictionary map;
    map.Reserve(keys.size());
    // Stops at the shorter list, so neither index can run past its end.
    for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i) {
        if (values[i] == AnalyticsValue::STRING_NULL_VALUE) {
            map.SetNull(keys[i]);
        } else {
            map.Set(keys[i], values[i]);
        }
    }
    return map;
}

void TrackEventCacheData::WriteJsonText(std::string& out) const {
    JsonTextWriter json(out);
    json.Field("eventName", eventName);
    json.Field("m_eventDataKeys", m_eventDataKeys);
    json.Field("m_eventDataValues", m_eventDataValues);
    json.Field("m_userDataKeys", m_userDataKeys);
    json.Field("m_userDataValues", m_userDataValues);
    json.Field("endPoint", static_cast<int32_t>(endPoint));
    if (sessionId > 0) json.Field("sessionId", sessionId); // absent for events of no known session
    json.End();
}

void TrackEventCacheData::ReadJson(const nlohmann::json& json) {
    if (!json.is_object()) throw std::invalid_argument("a held-back event must be a JSON object");
    eventName.clear();
    JsonFields::Read(json, "eventName", eventName);
    ReadList(json, "m_eventDataKeys", "eventDataKeys", m_eventDataKeys);
    ReadList(json, "m_eventDataValues", "eventDataValues", m_eventDataValues);
    ReadList(json, "m_userDataKeys", "userDataKeys", m_userDataKeys);
    ReadList(json, "m_userDataValues", "userDataValues", m_userDataValues);
    int32_t endpoint = 0;
    JsonFields::Read(json, "endPoint", endpoint);
    endPoint = static_cast<ETrackingEndpoint>(endpoint);
    sessionId = 0;
    JsonFields::Read(json, "sessionId", sessionId);
    if (m_eventDataKeys.size() != m_eventDataValues.size() || m_userDataKeys.size() != m_userDataValues.size())
        throw std::invalid_argument("held-back event '" + eventName + "' has key and value lists of different lengths");
}

} // namespace QuillonModules::Analytics
