/*
 * Keeps entries in a vector in insertion order and finds them through a separate hash index of
 * positions. Writes go through Slot, which finds or appends the key's entry and grows the index
 * when needed, while Find only probes. Clear resets just the live count and the index, so the
 * vectors may hold leftovers past m_count, which Slot overwrites.
 */
#include "analytics/AnalyticsDictionary.h"

#include <algorithm>
#include <functional>

namespace QuillonModules::Analytics {

AnalyticsDictionary::AnalyticsDictionary(std::initializer_list<std::pair<std::string_view, AnalyticsValue>> entries) {
    Reserve(entries.size());
    for (const auto& [key, value] : entries) Set(key, value);
}

void AnalyticsDictionary::Clear() {
    m_count = 0;
    std::fill(m_slots.begin(), m_slots.end(), EMPTY_SLOT);
}

void AnalyticsDictionary::Reserve(std::size_t count) {
    if (m_entries.size() < count) m_entries.reserve(count);
    if (m_hashes.capacity() < count) m_hashes.reserve(count);
    // The index doubles until it is at most half full: for 20 entries, 16 grows through 32 to 64.
    std::size_t slots = m_slots.empty() ? 16 : m_slots.size();
    while (slots < count * 2) slots *= 2;
    if (slots != m_slots.size()) Rehash(slots);
}

std::size_t AnalyticsDictionary::SlotOf(std::string_view key, std::size_t hash) const {
    // With a power-of-two size the mask works as a modulo. The index must not be empty here, and
    // the loop ends because at least half of the slots are free.
    const std::size_t mask = m_slots.size() - 1;
    std::size_t slot = hash & mask;
    while (true) {
        const int32_t index = m_slots[slot];
        if (index == EMPTY_SLOT) return slot;
        const auto at = static_cast<std::size_t>(index);
        // The hash check spares string comparisons, but the key must match too, since different
        // keys can share a hash.
        if (m_hashes[at] == hash && m_entries[at].key == key) return slot;
        slot = (slot + 1) & mask;
    }
}

void AnalyticsDictionary::Rehash(std::size_t slotCount) {
    m_slots.assign(slotCount, EMPTY_SLOT);
    const std::size_t mask = slotCount - 1;
    for (std::size_t i = 0; i < m_count; ++i) {
        // Live keys are unique, so the first free slot will do, without comparing keys.
        std::size_t slot = m_hashes[i] & mask;
        while (m_slots[slot] != EMPTY_SLOT) slot = (slot + 1) & mask;
        m_slots[slot] = static_cast<int32_t>(i);
    }
}

AnalyticsValue& AnalyticsDictionary::Slot(std::string_view key) {
    // Growth comes before the probe because Rehash moves positions and would make a slot found
    // earlier wrong. With 16 slots and 8 entries, 18 > 16 doubles the index, even if the key turns
    // out to exist.
    if ((m_count + 1) * 2 > m_slots.size()) Rehash(m_slots.empty() ? 16 : m_slots.size() * 2);
    const std::size_t hash = std::hash<std::string_view>{}(key);
    const std::size_t slot = SlotOf(key, hash);
    if (m_slots[slot] != EMPTY_SLOT) return m_entries[static_cast<std::size_t>(m_slots[slot])].value;
    if (m_count < m_entries.size()) {
        m_entries[m_count].key.assign(key);
    } else {
        m_entries.push_back(Entry{std::string(key), AnalyticsValue()});
    }
    if (m_count < m_hashes.size()) {
        m_hashes[m_count] = hash;
    } else {
        m_hashes.push_back(hash);
    }
    m_slots[slot] = static_cast<int32_t>(m_count);
    // The reference holds until another key is added, which may reallocate the entries.
    return m_entries[m_count++].value;
}

const AnalyticsValue* AnalyticsDictionary::Find(std::string_view key) const {
    // An unused map has no slots at all, and SlotOf cannot probe an empty index.
    if (m_count == 0) return nullptr;
    const std::size_t slot = SlotOf(key, std::hash<std::string_view>{}(key));
    const int32_t index = m_slots[slot];
    return index == EMPTY_SLOT ? nullptr : &m_entries[static_cast<std::size_t>(index)].value;
}

void AnalyticsDictionary::CopyFrom(const AnalyticsDictionary& other) {
    // Without this check, copying a map onto itself would clear the source first.
    if (this == &other) return;
    Clear();
    Reserve(other.m_count);
    for (const Entry& entry : other) Set(entry.key, entry.value);
}

bool AnalyticsDictionary::operator==(const AnalyticsDictionary& other) const {
    if (m_count != other.m_count) return false;
    // Order counts: the same pairs added in another order compare unequal.
    for (std::size_t i = 0; i < m_count; ++i) {
        if (m_entries[i].key != other.m_entries[i].key || !(m_entries[i].value == other.m_entries[i].value)) return false;
    }
    return true;
}

} // namespace QuillonModules::Analytics
