/*
 * Holds the best stars and place per level in a vector indexed by level number, and converts it to
 * and from JSON text. FromJson first takes the entries that hold together, then raises the levels
 * that the player's progress proves won, so even unreadable text gives a usable record. Improve
 * merges later results, and ToJson writes the levels that have a place. Slot 0 is never written,
 * which lets TotalStars add up the whole vector.
 */
#include "core/LevelRecords.h"

#include <algorithm>
#include <optional>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include "core/ProgressionParams.h"

namespace Scrumble::Game {

namespace {
// A member that is a whole number from min to max, if it is one.
std::optional<std::int32_t> IntIn(const nlohmann::json& object, const char* name, std::int32_t min, std::int32_t max) {
    const auto it = object.find(name);
    if (it == object.end() || !it->is_number_integer()) return std::nullopt;
    // Read as 64 bits and compared before narrowing: 4294967297 cut to 32 bits would become 1 and
    // pass as a valid place.
    const auto value = it->get<std::int64_t>();
    if (value < min || value > max) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// The level a member name stands for: plain digits of a level of the list.
std::optional<std::int32_t> LevelOf(const std::string& name, std::int32_t levelCount) {
    // At most four digits, so stoi sees 9999 at most and cannot overflow; the digit test rules out
    // signs, spaces and its exception for text without a number.
    if (name.empty() || name.size() > 4 || !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const int level = std::stoi(name);
    if (level < 1 || level >= levelCount) return std::nullopt;
    return level;
}
} // namespace

// A negative count converted to size_t would ask for an enormous vector, so it becomes an empty
// one.
LevelRecords::LevelRecords(std::int32_t levelCount) : _best(static_cast<std::size_t>(std::max(levelCount, 0))) {}

LevelRecords LevelRecords::FromJson(const std::string& text, std::int32_t levelCount, std::int32_t highestOpen,
                                    std::string* damage) {
    LevelRecords records(levelCount);
    std::vector<std::string> unreadable;
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        unreadable.push_back("the whole record (not a JSON object)");
    } else {
        for (const auto& [name, entry] : json.items()) {
            const std::optional<std::int32_t> level = LevelOf(name, levelCount);
            if (!level) continue; // a level no longer in the list: nothing to show it on
            const auto stars = entry.is_object() ? IntIn(entry, "stars", 0, ProgressionParams::kStarsPerLevel) : std::nullopt;
            const auto place = entry.is_object() ? IntIn(entry, "place", 1, 8) : std::nullopt;
            // Stars are a win's: stars beside a place behind the winner cannot both be right.
            if (!stars || !place || (*stars > 0 && *place != 1)) {
                unreadable.push_back(fmt::format("level {} ({})", name, entry.dump()));
                continue;
            }
            records._best[static_cast<std::size_t>(*level)] = {*stars, *place};
        }
    }
    // Has to run after the entries are read, and runs for an unreadable record too: with
    // highestOpen 4, levels 1 to 3 end up won in any case.
    records.FillWhatOpenLevelsProve(highestOpen);
    if (damage) {
        *damage = unreadable.empty() ? std::string()
                                     : fmt::format("could not read {}; levels below level {} count as won once",
                                                   fmt::join(unreadable, ", "), highestOpen);
    }
    return records;
}

void LevelRecords::FillWhatOpenLevelsProve(std::int32_t highestOpen) {
    // The floor of 1 makes a zero or negative highestOpen fill nothing, and the vector's size caps
    // a profile that is ahead of the list. With highestOpen 9 and 5 slots, levels 1 to 4 are
    // filled.
    const auto below = std::min<std::size_t>(static_cast<std::size_t>(std::max(highestOpen, 1)), _best.size());
    for (std::size_t level = 1; level < below; ++level) {
        Best& best = _best[level];
        // Raises but never lowers: 3 stars stay 3, while a stored 0 stars and place 3 become 1
        // star and place 1.
        best.stars = std::max(best.stars, 1);
        best.place = 1;
    }
}

std::string LevelRecords::ToJson() const {
    // Starts as an explicit object so that a record without results is written as {}; a default
    // value would print null, which FromJson reports as damage.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (std::size_t level = 1; level < _best.size(); ++level) {
        if (_best[level].place == 0) continue;
        json[std::to_string(level)] = {{"stars", _best[level].stars}, {"place", _best[level].place}};
    }
    return json.dump();
}

LevelRecords::Best LevelRecords::Of(std::int32_t level) const {
    if (level < 1 || level >= LevelCount()) return {};
    return _best[static_cast<std::size_t>(level)];
}

// Stars and place are judged separately, so the stored pair may come from two races. Stored 1 star
// and place 1 with a new 0 stars and place 2 changes nothing and returns false.
bool LevelRecords::Improve(std::int32_t level, std::int32_t stars, std::int32_t place) {
    if (level < 1 || level >= LevelCount()) return false;
    Best& best = _best[static_cast<std::size_t>(level)];
    // A copy, because best refers to the stored entry and changes below.
    const Best before = best;
    best.stars = std::max(best.stars, std::clamp(stars, 0, ProgressionParams::kStarsPerLevel));
    // A stored 0 means no result yet, so any real place replaces it; without that test 0 would
    // count as better than 1. A new place below 1 is ignored.
    if (place >= 1 && (best.place == 0 || place < best.place)) best.place = place;
    return best.stars != before.stars || best.place != before.place;
}

std::int32_t LevelRecords::HighestWon() const {
    // Counts down with a signed index, so an empty vector starts at -1 and falls through to 0.
    for (auto level = static_cast<std::int32_t>(_best.size()) - 1; level >= 1; --level) {
        if (_best[static_cast<std::size_t>(level)].place == 1) return level;
    }
    return 0;
}

std::int32_t LevelRecords::TotalStars() const {
    std::int32_t total = 0;
    for (const Best& best : _best) total += best.stars;
    return total;
}

} // namespace Scrumble::Game
