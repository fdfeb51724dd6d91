#pragma once
// ---------------------------------------------------------------------------
// TrackEventCacheDataQueue: the first-in-first-out queue of held-back
// events, saved to the key-value store ("Analytics_Events_To_Track") and
// flushed to disk after every change, so held-back events survive the
// process being killed and go out after a later start.
//
// Stored form: {"m_data":[{event}, …]}, oldest first (see
// TrackEventCacheData). Entry records move between the queue and a pool and
// are reused, so a steady flow of held-back events allocates little.
// Damaged stored text never stops the module: what cannot be read is logged,
// kept aside (StoredTextBackup), and the readable rest is used.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/TrackEventCacheData.h"

namespace QuillonModules::Analytics {

class TrackEventCacheDataQueue {
public:
    static constexpr std::string_view EVENTS_TO_TRACK_KEY = "Analytics_Events_To_Track";

    TrackEventCacheDataQueue();

    // The stored queue, or a new empty one.
    static std::unique_ptr<TrackEventCacheDataQueue> Load();

    int32_t Count() const { return static_cast<int32_t>(m_data.size()); }
    // Appends one event (not saved here; the caller saves right after).
    void Enqueue(const std::string& eventName, const AnalyticsDictionary* eventData,
                 const AnalyticsDictionary* userData, ETrackingEndpoint endpoint, int64_t sessionId = 0);
    // Takes the oldest event off; it stays intact until a later Enqueue reuses it.
    // Null when the queue is empty.
    TrackEventCacheData* Dequeue();
    // The waiting event at a position, oldest first.
    const TrackEventCacheData& At(std::size_t index) const { return *m_data.at(index); }

    // Stores the queue and flushes the store to disk.
    void Save() const;
    std::string ToJsonText() const;
    // Writes the stored form into a buffer (cleared first).
    void WriteJsonText(std::string& out) const;

private:
    // Fills the queue from stored text; false when the text is no queue at all.
    bool Read(const std::string& text);

    std::deque<std::unique_ptr<TrackEventCacheData>> m_data;
    std::vector<std::unique_ptr<TrackEventCacheData>> m_pool;
    // Reused by Save: the whole queue is written on every change.
    mutable std::string m_text;
    mutable std::string m_entryText;
};

} // namespace QuillonModules::Analytics
