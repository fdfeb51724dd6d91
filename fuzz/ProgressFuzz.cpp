// Fuzz target: the stored progress records' decoders. Whatever text is stored under
// LEVEL_RECORDS or GARAGE, what is read back keeps its promises: stars from 0 to 3 and only
// beside a win, every level below the profile's level won, and a garage that owns its first
// skin and wears one it owns.
#include <string>
#include <vector>

#include "core/Garage.h"
#include "core/LevelRecords.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<std::string> skins{"skin_red", "skin_blue", "skin_green", "skin_teal"};
    const std::string text = Fuzz::Text(data, size);
    constexpr std::int32_t kLevels = 9;
    const std::int32_t highestOpen = size > 0 ? 1 + data[0] % (kLevels - 1) : 1;

    const auto records = Scrumble::Game::LevelRecords::FromJson(text, kLevels, highestOpen);
    for (std::int32_t level = 0; level <= kLevels; ++level) {
        const auto best = records.Of(level);
        if (best.stars < 0 || best.stars > 3 || best.place < 0 || best.place > 8) __builtin_trap();
        if (best.stars > 0 && best.place != 1) __builtin_trap(); // stars without a win
        if (level >= 1 && level < highestOpen && best.stars < 1) __builtin_trap(); // an open level lost
    }
    if (Scrumble::Game::LevelRecords::FromJson(records.ToJson(), kLevels, highestOpen).ToJson() != records.ToJson())
        __builtin_trap(); // what is written does not read back the same

    const auto garage = Scrumble::Game::Garage::FromJson(text, skins);
    if (!garage.Owns(skins.front()) || !garage.Owns(garage.Worn()) || garage.OwnedCount() > skins.size())
        __builtin_trap();
    return 0;
}
