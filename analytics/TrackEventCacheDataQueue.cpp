#include "analytics/TrackEventCacheDataQueue.h"

#include <exception>

#include "analytics/AnalyticsDebug.h"
#include "analytics/JsonFields.h"
#include "analytics/StoredTextBackup.h"
#include "engine/Prefs.h"

namespace QuillonModules::Analytics {

namespace {
const std::string kKey(TrackEventCacheDataQueue::EVENTS_TO_TRACK_KEY);
}

TrackEventCacheDataQueue::TrackEventCacheDataQueue() { m_pool.reserve(10); }

std::unique_ptr<TrackEventCacheDataQueue> TrackEventCacheDataQueue::Load() {
    auto queue = std::make_unique<TrackEventCacheDataQueue>();
    const std::string text = Engine::Prefs::GetString(kKey);
    if (text.empty()) return queue;
    if (queue->Read(text)) return queue;
    ANALYTICS_DEBUG_ERROR("Saved data is corrupted, creating new Queue");
    // The copy must be made now, because the next Save writes the new queue over the same key.
    StoredTextBackup::Keep(kKey, text);
    return std::make_unique<TrackEventCacheDataQueue>();
}

bool TrackEventCacheDataQueue::Read(const std::string& text) {
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text);
    } catch (const std::exception& e) {
        // The parser's own words name no key: say which stored text it was.
        ANALYTICS_DEBUG_ERROR("The held-back events under " + kKey + " are not valid JSON (" + e.what() + ")");
        return false;
    }
    const nlohmann::json* data = json.is_object() ? JsonFields::Member(json, "m_data") : nullptr;
    if (!data || !data->is_array()) return false;
    bool droppedAny = false;
    for (std::size_t i = 0; i < data->size(); ++i) {
        auto entry = std::make_unique<TrackEventCacheData>();
        try {
            entry->ReadJson((*data)[i]);
        } catch (const std::exception& e) {
            ANALYTICS_DEBUG_ERROR("Held-back event " + std::to_string(i) + " cannot be read and is left out: " + e.what());
            droppedAny = true;
            continue;
        }
        m_data.push_back(std::move(entry));
    }
    if (droppedAny) StoredTextBackup::Keep(kKey, text);
    return true;
}

void TrackEventCacheDataQueue::Enqueue(const std::string& eventName, const AnalyticsDictionary* eventData,
                                       const AnalyticsDictionary* userData, ETrackingEndpoint endpoint,
                                       int64_t sessionId) {
    std::unique_ptr<TrackEventCacheData> record;
    if (!m_pool.empty()) {
        record = std::move(m_pool.back());
        m_pool.pop_back();
    } else {
        record = std::make_unique<TrackEventCacheData>();
    }
    record->Fill(eventName, eventData, userData, endpoint, sessionId);
    m_data.push_back(std::move(record));
}

TrackEventCacheData* TrackEventCacheDataQueue::Dequeue() {
    if (m_data.empty()) return nullptr;
    // Moving the unique_ptr does not move the record, so the returned pointer stays valid even
    // when the pool's storage grows.
    m_pool.push_back(std::move(m_data.front()));
    m_data.pop_front();
    return m_pool.back().get();
}

void TrackEventCacheDataQueue::WriteJsonText(std::string& out) const {
    out.assign("{\"m_data\":[");
    for (std::size_t i = 0; i < m_data.size(); ++i) {
        if (i > 0) out += ',';
        // Each entry goes through its own buffer because the entry's writer clears the buffer it
        // is given; passing out would erase the entries before it.
        m_data[i]->WriteJsonText(m_entryText);
        out += m_entryText;
    }
    out += "]}";
}

std::string TrackEventCacheDataQueue::ToJsonText() const {
    std::string text;
    WriteJsonText(text);
    return text;
}

void TrackEventCacheDataQueue::Save() const {
    // Save and WriteJsonText change shared buffers although they are const, so they must not run
    // at the same time on one queue.
    WriteJsonText(m_text);
    Engine::Prefs::SetString(kKey, m_text);
    // The writer thread commits and syncs; the frame does not wait on the disk.
    Engine::Prefs::SaveAsync();
}

} // namespace QuillonModules::Analytics
