// The power-up kinds: one table gives the kinds, their order and their names, and what tuning
// assets, match reports and stored records spell must never move.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/Structs.h"

using Scrumble::Game::Structs;

namespace {

using Type = Structs::PowerUpType;

TEST(StructsTest, PowerUpNamesAreNoneTheKindsInTheirOrderAndRandomWithTheirStoredValues) {
    // Assets and reports hold these names, records the numbers; the random draw counts the kinds
    // in this order, so a seed gives the same boxes only while it stays.
    const std::vector<std::pair<std::string, int>> expected = {
        {"None", 0},       {"SpeedBoost", 1}, {"Giant", 2},  {"Jump", 3},
        {"Projectile", 4}, {"Trampoline", 5}, {"Random", 6},
    };
    std::vector<std::pair<std::string, int>> names;
    for (const auto& [name, type] : Structs::PowerUpTypeNames()) names.emplace_back(name, static_cast<int>(type));
    EXPECT_EQ(names, expected);

    ASSERT_EQ(std::size(Structs::kPowerUpKinds), expected.size() - 2);
    for (std::size_t i = 0; i < std::size(Structs::kPowerUpKinds); ++i) {
        EXPECT_EQ(static_cast<int>(Structs::kPowerUpKinds[i]), expected[i + 1].second);
        EXPECT_EQ(Structs::PowerUpName(Structs::kPowerUpKinds[i]), expected[i + 1].first);
    }
}

TEST(StructsTest, AValueWithoutANameHasTheEmptyName) {
    EXPECT_EQ(Structs::PowerUpName(static_cast<Type>(99)), "");
    EXPECT_EQ(Structs::PowerUpName(Type::Random), "Random");
}

} // namespace
