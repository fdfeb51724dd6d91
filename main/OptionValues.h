#pragma once
// ---------------------------------------------------------------------------
// OptionValues: strict readers of the command line's values.
//
// Each reader takes the text exactly as typed and either gives the value or
// nothing: no sign where none belongs, no trailing characters, no rounding,
// no wrap-around and no NaN or infinity. The caller then names the flag, the
// text and what was expected, so a typo never runs the game with a value the
// player did not write.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

namespace Scrumble::OptionValues {

// Decimal digits only, from min to max inclusive ("007" is 7; "-1", "+1", "1.0" are refused).
std::optional<std::uint64_t> Whole(std::string_view text, std::uint64_t min, std::uint64_t max);
// A finite decimal number greater than zero, at most max ("1e400", "nan", "inf" are refused).
std::optional<double> PositiveSeconds(std::string_view text, double max);
// "WxH" with each side from 16 to 16384 pixels.
std::optional<std::pair<int, int>> Size(std::string_view text);

} // namespace Scrumble::OptionValues
