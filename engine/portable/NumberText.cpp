#include "engine/portable/NumberText.h"

#include <array>
#include <cctype>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <type_traits>

#include <fmt/format.h>

namespace Engine {

namespace {

// A finite, non-zero number as its shortest digits and the power of ten of the first one:
// value = 0.d1 d2 d3 ... * 10^(point), so 1234.5 is {"12345", 4} and 0.001 is {"1", -2}.
struct Digits {
    std::string digits;
    int point = 0;
};

// fmt's shortest form (Dragonbox) gives the same digits as std::to_chars's (Ryu): both are the
// shortest that read back exactly and, among those, the nearest. Only the layout differs, so
// the digits are taken from fmt and laid out again here.
Digits ShortestDigits(double magnitude) {
    const std::string text = fmt::format("{}", magnitude); // shortest digits: "123.45", "1e+22", "1.5e-07"
    Digits out;
    int pointAt = -1;
    std::size_t at = 0;
    for (; at < text.size() && text[at] != 'e'; ++at) {
        if (text[at] == '.') pointAt = static_cast<int>(out.digits.size());
        else out.digits += text[at];
    }
    const int exponent = at < text.size() ? std::atoi(text.c_str() + at + 1) : 0;
    out.point = (pointAt < 0 ? static_cast<int>(out.digits.size()) : pointAt) + exponent;
    std::size_t leadingZeros = 0;
    while (leadingZeros + 1 < out.digits.size() && out.digits[leadingZeros] == '0') ++leadingZeros;
    out.digits.erase(0, leadingZeros);
    out.point -= static_cast<int>(leadingZeros);
    while (out.digits.size() > 1 && out.digits.back() == '0') out.digits.pop_back();
    return out;
}

std::string Scientific(const Digits& d) {
    std::string out(1, d.digits[0]);
    if (d.digits.size() > 1) {
        out += '.';
        out.append(d.digits, 1);
    }
    const int exponent = d.point - 1;
    out += exponent < 0 ? "e-" : "e+";
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
    return out;
}

// A whole number in fixed form is written with all its digits, exact, as std::to_chars does: the
// same length as the shortest digits padded with zeros, but the true value.
std::string Fixed(const Digits& d, double magnitude) {
    const int count = static_cast<int>(d.digits.size());
    if (d.point <= 0) return "0." + std::string(static_cast<std::size_t>(-d.point), '0') + d.digits;
    if (d.point >= count) return fmt::format("{:.0f}", magnitude);
    return d.digits.substr(0, static_cast<std::size_t>(d.point)) + '.' + d.digits.substr(static_cast<std::size_t>(d.point));
}

bool EqualsNoCase(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
    return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The characters of a nan's payload, "nan(" [A-Za-z0-9_]* ")".
bool IsNanPayload(std::string_view text) {
    if (text.size() < 2 || text.front() != '(' || text.back() != ')') return false;
    for (const char c : text.substr(1, text.size() - 2))
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

// What kind of number the text (without its '-') spells; Decimal texts also say whether a
// digit other than zero appears before the exponent.
enum class Spelling { Invalid, Infinity, NotANumber, Decimal };

Spelling Classify(std::string_view text, bool& nonZeroDigit) {
    if (EqualsNoCase(text, "inf") || EqualsNoCase(text, "infinity")) return Spelling::Infinity;
    if (EqualsNoCase(text, "nan") || (text.size() > 3 && EqualsNoCase(text.substr(0, 3), "nan") && IsNanPayload(text.substr(3))))
        return Spelling::NotANumber;
    std::size_t i = 0;
    bool digits = false;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        digits = true;
        nonZeroDigit |= text[i] != '0';
    }
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && IsDigit(text[i]); ++i) {
            digits = true;
            nonZeroDigit |= text[i] != '0';
        }
    if (!digits) return Spelling::Invalid;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        const std::size_t exponentStart = i;
        while (i < text.size() && IsDigit(text[i])) ++i;
        if (i == exponentStart) return Spelling::Invalid;
    }
    return i == text.size() ? Spelling::Decimal : Spelling::Invalid;
}

// strtod and strtof round correctly on the C libraries both targets use; they only need the text
// checked first, a terminating zero, and the locale's decimal point in place of '.'.
template <class Number>
std::optional<Number> Parse(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    const std::string_view unsigned_ = negative ? text.substr(1) : text;
    bool nonZeroDigit = false;
    const Spelling spelling = Classify(unsigned_, nonZeroDigit);
    if (spelling == Spelling::Invalid) return std::nullopt;
    const Number sign = negative ? Number(-1) : Number(1);
    if (spelling == Spelling::Infinity) return sign * std::numeric_limits<Number>::infinity();
    if (spelling == Spelling::NotANumber) return std::copysign(std::numeric_limits<Number>::quiet_NaN(), sign);

    std::string plain(text);
    const char point = *std::localeconv()->decimal_point;
    if (point != '.')
        for (char& c : plain)
            if (c == '.') c = point;
    Number value;
    if constexpr (std::is_same_v<Number, float>) value = std::strtof(plain.c_str(), nullptr);
    else value = std::strtod(plain.c_str(), nullptr);
    if (std::isinf(value) || (value == Number(0) && nonZeroDigit)) return std::nullopt;
    return value;
}

} // namespace

void AppendShortestText(std::string& out, double value) {
    if (std::isnan(value)) {
        out += std::signbit(value) ? "-nan" : "nan";
        return;
    }
    if (std::signbit(value)) out += '-';
    const double magnitude = std::fabs(value);
    if (std::isinf(magnitude)) {
        out += "inf";
        return;
    }
    if (magnitude == 0.0) {
        out += '0';
        return;
    }
    const Digits digits = ShortestDigits(magnitude);
    std::string fixed = Fixed(digits, magnitude);
    std::string scientific = Scientific(digits);
    out += scientific.size() < fixed.size() ? scientific : fixed;
}

std::string ShortestText(double value) {
    std::string out;
    AppendShortestText(out, value);
    return out;
}

std::optional<double> ParseDouble(std::string_view text) { return Parse<double>(text); }

std::optional<float> ParseFloat(std::string_view text) { return Parse<float>(text); }

} // namespace Engine
