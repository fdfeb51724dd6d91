#pragma once
// ---------------------------------------------------------------------------
// LevelRecords: the player's best result on each level — the most stars
// earned and the best place — stored as one compact JSON object under
// "LEVEL_RECORDS", keyed by level number:
//   {"1":{"stars":3,"place":1},"2":{"stars":0,"place":3}}
// A level never finished has no entry.
//
// Levels open one after the other (the profile's level is the highest open
// one), so every level below the highest open one has been won. Reading
// rests on that: an entry that is missing or damaged for such a level takes
// one star and first place, what the opening of the next level proves; any
// other damaged entry (stars beside a lost place among them) is dropped. A damaged record thus never costs a player
// an open level, and what could be read is kept.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <string>
#include <vector>

namespace Scrumble::Game {

class LevelRecords {
public:
    static constexpr const char* kStoreKey = "LEVEL_RECORDS";

    struct Best {
        std::int32_t stars = 0; // 0-3
        std::int32_t place = 0; // 1 is a win; 0 never finished
    };

    // Records for levels 1 to levelCount - 1 (slot 0, the tutorial, keeps none).
    explicit LevelRecords(std::int32_t levelCount = 0);

    // Reads the stored text. `highestOpen` is the profile's level; `damage` (when given) is set to a
    // one-line account of what could not be read, or left empty.
    static LevelRecords FromJson(const std::string& text, std::int32_t levelCount, std::int32_t highestOpen,
                                 std::string* damage = nullptr);
    std::string ToJson() const;

    // The best of a level; a level outside the list reads as never finished.
    Best Of(std::int32_t level) const;
    // Keeps the better of the stored best and this result, field by field; true if anything improved.
    bool Improve(std::int32_t level, std::int32_t stars, std::int32_t place);
    // The highest level with a win, or 0.
    std::int32_t HighestWon() const;
    std::int32_t TotalStars() const;
    std::int32_t LevelCount() const { return static_cast<std::int32_t>(_best.size()); }

private:
    void FillWhatOpenLevelsProve(std::int32_t highestOpen);

    std::vector<Best> _best; // by level number; entry 0 unused
};

} // namespace Scrumble::Game
