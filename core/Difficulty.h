#pragma once
// ---------------------------------------------------------------------------
// Difficulty: how hard the computer karts of a match play. A level of the
// progression names one; the command line may override it for a run. The
// names are the ones the assets, the command line and the match report use.
// ---------------------------------------------------------------------------
#include <array>
#include <optional>
#include <string_view>

namespace Scrumble::Game {

enum class Difficulty { Easy, Normal, Hard };

inline constexpr std::array<std::string_view, 3> kDifficultyNames{"easy", "normal", "hard"};

inline std::string_view DifficultyName(Difficulty difficulty) {
    return kDifficultyNames[static_cast<std::size_t>(difficulty)];
}

// The difficulty of a name as written ("easy", "normal", "hard"); none for anything else.
inline std::optional<Difficulty> ParseDifficulty(std::string_view name) {
    for (std::size_t i = 0; i < kDifficultyNames.size(); ++i) {
        if (kDifficultyNames[i] == name) return static_cast<Difficulty>(i);
    }
    return std::nullopt;
}

} // namespace Scrumble::Game
