#pragma once
// ---------------------------------------------------------------------------
// AnalyticsDictionary: the event and user-data map — text keys to loosely
// typed values, enumerated in the order the keys were first added.
//
// Adding a key that is already there replaces its value in place, so merging
// several trackers' user data never fails and never reorders. Clear keeps
// every entry's storage for the next fill: the module refills the same maps
// for every event, and after the first few events that costs no allocations.
// Lookups go through a small open-addressing index, so a map holding many
// trackers' user data stays quick to fill.
// ---------------------------------------------------------------------------
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analytics/AnalyticsValue.h"

namespace QuillonModules::Analytics {

class AnalyticsDictionary {
public:
    struct Entry {
        std::string key;
        AnalyticsValue value;
    };

    AnalyticsDictionary() = default;
    AnalyticsDictionary(std::initializer_list<std::pair<std::string_view, AnalyticsValue>> entries);

    std::size_t Count() const { return m_count; }
    bool Empty() const { return m_count == 0; }
    // The live entries in enumeration order; valid until the map changes.
    std::span<const Entry> Entries() const { return {m_entries.data(), m_count}; }
    const Entry* begin() const { return m_entries.data(); }
    const Entry* end() const { return m_entries.data() + m_count; }

    // Empties the map but keeps its storage for reuse.
    void Clear();
    void Reserve(std::size_t count);
    // Adds the key at the end, or replaces the value of an existing key where it stands.
    void Set(std::string_view key, const AnalyticsValue& value) { Slot(key).Assign(value); }
    // The same for plain values, without building a temporary value.
    void Set(std::string_view key, std::string_view text) { Slot(key).SetText(text); }
    void Set(std::string_view key, const std::string& text) { Slot(key).SetText(text); }
    void Set(std::string_view key, const char* text) { Slot(key).SetText(text); }
    void Set(std::string_view key, int32_t number) { Slot(key).SetNumber(number); }
    void Set(std::string_view key, int64_t number) { Slot(key).SetNumber(number); }
    void Set(std::string_view key, bool flag) { Slot(key).SetNumber(flag); }
    void Set(std::string_view key, double number) { Slot(key).SetNumber(number); }
    void SetNull(std::string_view key) { Slot(key).SetNull(); }
    // Null when the key is absent.
    const AnalyticsValue* Find(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    // Makes this map an entry-by-entry copy of another, reusing storage.
    void CopyFrom(const AnalyticsDictionary& other);

    bool operator==(const AnalyticsDictionary& other) const;

private:
    static constexpr int32_t EMPTY_SLOT = -1;

    // The value stored under the key, added at the end (still holding a stale value for the caller to set) if new.
    AnalyticsValue& Slot(std::string_view key);
    std::size_t SlotOf(std::string_view key, std::size_t hash) const;
    void Rehash(std::size_t slotCount);

    std::vector<Entry> m_entries;      // the first m_count are live; the rest wait for reuse
    std::vector<std::size_t> m_hashes; // hash of each live entry's key
    std::vector<int32_t> m_slots;      // open-addressing index into m_entries, power-of-two size
    std::size_t m_count = 0;
};

} // namespace QuillonModules::Analytics
