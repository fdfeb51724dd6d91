#include "engine/portable/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

namespace Engine {
namespace {

// The text std::to_chars gives where the standard library has it: what stored records and
// payloads held before the helper, and what the browser build must write too.
std::string StandardText(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::uint64_t Bits(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

TEST(NumberTextTest, ShortestTextOfChosenValues)
{
    struct Case {
        double value;
        const char* text;
    };
    for (Case c : {Case{0.0, "0"}, Case{-0.0, "-0"}, Case{1.0, "1"}, Case{0.1, "0.1"}, Case{-2.5, "-2.5"},
                   Case{100.0, "100"}, Case{1e4, "10000"},
                   Case{1e5, "1e+05"},        // shorter than 100000: scientific wins
                   Case{1e-3, "0.001"},       // a tie with 1e-03 goes to fixed
                   Case{1e-4, "1e-04"}, Case{1.5e-7, "1.5e-07"}, Case{1e100, "1e+100"},
                   Case{123456789012345680000.0, "123456789012345683968"}, // fixed form: all the true digits
                   Case{5e-324, "5e-324"}, Case{1.7976931348623157e308, "1.7976931348623157e+308"},
                   Case{1.0 / 3.0, "0.3333333333333333"},
                   Case{std::numeric_limits<double>::infinity(), "inf"}, Case{-std::numeric_limits<double>::infinity(), "-inf"},
                   Case{std::numeric_limits<double>::quiet_NaN(), "nan"}}) {
        EXPECT_EQ(ShortestText(c.value), c.text);
        EXPECT_EQ(ShortestText(c.value), StandardText(c.value)) << c.text;
    }
}

TEST(NumberTextTest, SameTextAsTheStandardLibraryAndReadsBackExactly)
{
    // Random bit patterns cover every exponent; short decimals and powers of two are the values
    // the game's payloads hold (timings, ratios, counts) and the edges of the digit search.
    std::mt19937_64 random(20);
    const auto check = [](double value) {
        const std::string text = ShortestText(value);
        ASSERT_EQ(text, StandardText(value));
        const std::optional<double> back = ParseDouble(text);
        ASSERT_TRUE(back) << text;
        ASSERT_EQ(Bits(*back), Bits(value)) << text;
    };
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isnan(value)) check(value);
        check(static_cast<double>(random() % 1000000) / std::pow(10.0, static_cast<double>(random() % 14)));
        check(static_cast<float>(static_cast<double>(random() % 100000) / 1000.0));
        check(std::ldexp(1.0, static_cast<int>(random() % 2100) - 1074));
    }
}

TEST(NumberTextTest, ParsesWhatFromCharsAcceptsAndRefusesTheRest)
{
    // Each text read whole by the helper and by std::from_chars: both must agree on whether it is
    // a number and, when it is, on the very bits.
    for (const char* text : {"0", "-0", "12.5", "00012.5000", "1.", ".5", "1e3", "1E-3", "1.5e+07", "-2.25e-2",
                             "inf", "-INFINITY", "nan", "-nan", "nan(abc)", "1.0000000000000000000000000000001",
                             "4.9e-324", "1e-310", "0e-400",            // smallest, subnormal, zero
                             "1e400", "-1e400", "1e-400", "2e-324",     // out of range either way
                             "", ".", "-", "1e", "1e+", "+1", " 1", "1 ", "0x10", "1..2", "e5", "nan(a-b)", "infx"}) {
        const std::string_view view(text);
        double standard = 0.0;
        const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), standard);
        const bool standardOk = error == std::errc{} && end == view.data() + view.size();
        const std::optional<double> mine = ParseDouble(view);
        ASSERT_EQ(mine.has_value(), standardOk) << '"' << text << '"';
        if (mine && !std::isnan(standard)) EXPECT_EQ(Bits(*mine), Bits(standard)) << text;
        if (mine && std::isnan(standard)) EXPECT_TRUE(std::isnan(*mine) && std::signbit(*mine) == std::signbit(standard)) << text;

        float standardFloat = 0.f;
        const auto [floatEnd, floatError] = std::from_chars(view.data(), view.data() + view.size(), standardFloat);
        const bool floatOk = floatError == std::errc{} && floatEnd == view.data() + view.size();
        const std::optional<float> mineFloat = ParseFloat(view);
        ASSERT_EQ(mineFloat.has_value(), floatOk) << '"' << text << "\" as a float";
        if (mineFloat && !std::isnan(standardFloat)) EXPECT_EQ(*mineFloat, standardFloat) << text;
    }
}

TEST(NumberTextTest, FloatsRoundOnceNotThroughDouble)
{
    // 1 + 2^-24 + 2^-60 lies just above the midpoint of two floats: rounding straight to float goes
    // up, rounding to double first lands on the midpoint and then goes down to even.
    const std::optional<float> value = ParseFloat("1.00000005960464477550");
    ASSERT_TRUE(value);
    EXPECT_EQ(*value, std::nextafter(1.f, 2.f));
    EXPECT_FALSE(ParseFloat("3.4028236e38")); // beyond float, within double
    EXPECT_FALSE(ParseFloat("1e-46"));
}

} // namespace
} // namespace Engine
