/*
 * Turns typed text into a whole number, a positive decimal or a pair of sides, and gives an empty
 * optional for text outside the format or range. Size cuts its text at the x and passes both
 * halves to Whole, so sides obey the same digit check as other whole numbers.
 */
#include "main/OptionValues.h"

#include <charconv>
#include <cmath>
#include <string>

namespace Scrumble::OptionValues {

namespace {
bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}
} // namespace

std::optional<std::uint64_t> Whole(std::string_view text, std::uint64_t min, std::uint64_t max) {
    if (!AllDigits(text)) return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt; // out of 64 bits
    if (value < min || value > max) return std::nullopt;
    return value;
}

std::optional<double> PositiveSeconds(std::string_view text, double max) {
    // Digits with at most one decimal point: no exponent, sign, hex or words such as "nan".
    bool point = false;
    bool digit = false;
    for (const char c : text) {
        if (c == '.' && !point) point = true;
        else if (c >= '0' && c <= '9') digit = true;
        else return std::nullopt;
    }
    // A lone "." or an empty text gets through the loop without a digit, and std::stod would throw
    // on either.
    if (!digit) return std::nullopt;
    const double value = std::stod(std::string(text));
    if (!std::isfinite(value) || value <= 0.0 || value > max) return std::nullopt;
    return value;
}

std::optional<std::pair<int, int>> Size(std::string_view text) {
    // Only the first x splits. In "540x960x2" the second half is "960x2", which Whole refuses,
    // just as it refuses the empty half of "540x".
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    const auto width = Whole(text.substr(0, x), 16, 16384);
    const auto height = Whole(text.substr(x + 1), 16, 16384);
    if (!width || !height) return std::nullopt;
    return std::pair<int, int>(static_cast<int>(*width), static_cast<int>(*height));
}

} // namespace Scrumble::OptionValues
