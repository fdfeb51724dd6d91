// The command line read strictly: each bad one stops with exit code 1 and one line naming the flag,
// the value as typed and what was expected.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "main/Options.h"

namespace {

// Cuts a line at whitespace, so no word in a test line can hold a space itself. "--data-dir ''"
// becomes two words, the second of them empty.
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    // The stream extraction skips runs of blanks and so never yields an empty word; the two-quote
    // mark is the way to put one in the list.
    for (std::string word; in >> word;) words.push_back(word == "''" ? "" : word);
    return words;
}

// The loop below adds the prefix and the ending shared by all messages, so a row holds just the
// part that differs.
struct BadLine {
    const char* args;     // '' stands for an empty argument
    const char* message;  // the whole line, without "scrumble: " and ". Run with --help"
};

// The last two rows show that --help and --version do not excuse the rest of the line: a bad flag
// beside them still gives exit code 1 and no printed text.
TEST(OptionsTest, EveryBadCommandLineExitsOneWithTheFlagTheValueAndTheExpectation) {
    // Several rows sit right at an edge. 18446744073709551616 is 2^64, one more than 64 unsigned
    // bits can hold, and 1e400 is beyond the range of a double. A following word such as
    // --headless is not taken as the value of --seed, while -1 is taken and then refused as out of
    // range.
    const BadLine cases[] = {
        {"--matches abc --headless --autoplay", "--matches 'abc': expected a whole number of matches from 0 to 1000000 (0: no limit)"},
        {"--headless --autoplay --matches 1.5", "--matches '1.5': expected a whole number of matches from 0 to 1000000 (0: no limit)"},
        {"--headless --autoplay --matches -2", "--matches '-2': expected a whole number of matches from 0 to 1000000 (0: no limit)"},
        {"--bogus", "--bogus: no such flag"},
        {"--headless extra", "'extra': expected a flag such as --headless"},
        {"--headless --frames", "--frames: expected N after it"},
        {"--seed --headless", "--seed: expected N after it"},
        {"--seed 1 --seed 2", "--seed '2': expected --seed once (it was also given '1')"},
        {"--headless --headless", "--headless given twice: expected it once"},
        {"--headless=yes", "--headless 'yes': expected no value (it is a switch)"},
        {"--screenshots shots --every 0", "--every '0': expected seconds of game time, a number above 0 and at most 3600"},
        {"--every 2", "--every '2': expected --screenshots DIR as well"},
        {"--seed -1", "--seed '-1': expected a whole number from 0 to 18446744073709551615"},
        {"--seed 18446744073709551616", "--seed '18446744073709551616': expected a whole number from 0 to 18446744073709551615"},
        {"--seed 99999999999999999999999", "--seed '99999999999999999999999': expected a whole number from 0 to 18446744073709551615"},
        {"--seed 0x10", "--seed '0x10': expected a whole number from 0 to 18446744073709551615"},
        {"--headless --autoplay --match-limit nan", "--match-limit 'nan': expected seconds of game time, a number above 0 and at most 86400"},
        {"--headless --autoplay --match-limit inf", "--match-limit 'inf': expected seconds of game time, a number above 0 and at most 86400"},
        {"--headless --autoplay --match-limit 1e400", "--match-limit '1e400': expected seconds of game time, a number above 0 and at most 86400"},
        {"--headless --autoplay --level 0", "--level '0': expected a level of the level selector, a whole number from 1"},
        {"--headless --matches 3", "--matches '3': expected --autoplay as well"},
        {"--headless --level 2", "--level '2': expected --autoplay as well"},
        {"--match-limit 5", "--match-limit '5': expected --autoplay as well"},
        {"--headless --window 540x960", "--window '540x960': expected a windowed run; leave out --headless"},
        {"--headless --fullscreen", "--fullscreen '': expected a windowed run; leave out --headless"},
        {"--headless --screenshot a.png --frames 3", "--screenshot 'a.png': expected a windowed run; leave out --headless"},
        {"--screen 1080x1920", "--screen '1080x1920': expected a --headless run (the window's size is --window)"},
        {"--gamepads", "--gamepads '': expected a --headless run (a window always reads game controllers)"},
        {"--headless --gamepad-mappings ''", "--gamepad-mappings '': expected a file path, not an empty text"},
        {"--headless --screen big", "--screen 'big': expected a size WxH in pixels such as 540x960, each side from 16 to 16384"},
        {"--window 0x960", "--window '0x960': expected a size WxH in pixels such as 540x960, each side from 16 to 16384"},
        {"--screenshot a.png", "--screenshot 'a.png': expected --frames N (1 or more) as well"},
        {"--headless --data-dir ''", "--data-dir '': expected a folder path, not an empty text"},
        {"--version --bogus", "--bogus: no such flag"},
        {"--help --matches 2", "--matches '2': expected --autoplay as well"},
    };
    for (const BadLine& c : cases) {
        // New for each row, so values read from one line cannot affect the next.
        Scrumble::Options options;
        const Scrumble::CommandLine result = Scrumble::ReadCommandLine(Split(c.args), options);
        // The checks do not stop the loop, and each prints its arguments, so one run shows every
        // row that fails.
        EXPECT_EQ(result.exitCode, 1) << c.args;
        // Compared in full, final newline included: a change of wording in the reader needs the
        // same change in the table.
        EXPECT_EQ(result.error, std::string("scrumble: ") + c.message + ". Run with --help\n") << c.args;
        EXPECT_TRUE(result.output.empty()) << c.args;
    }
}

// Takes values both as the next word and after an equals sign, as in --frames=300.
TEST(OptionsTest, GoodCommandLinesRunWithTheValuesAsTyped) {
    Scrumble::Options options;
    const auto result = Scrumble::ReadCommandLine(
        Split("--headless --autoplay --seed 18446744073709551615 --matches 0 --level 2 --match-limit 12.5 "
              "--frames=300 --screen 720x1280 --data-dir /somewhere"),
        options);
    // Stops here with the reader's message, since the values below mean nothing if the line was
    // refused.
    ASSERT_FALSE(result.exitCode) << result.error;
    // The largest seed accepted, 2^64 - 1. A signed 64-bit number cannot hold it and a double
    // would round it to 2^64, so this also guards the type it is read through.
    EXPECT_EQ(options.seed, 18446744073709551615ull);
    EXPECT_EQ(options.matches, 0);
    EXPECT_EQ(options.level, 2);
    EXPECT_DOUBLE_EQ(options.matchLimit, 12.5);
    EXPECT_EQ(options.frames, 300);
    EXPECT_EQ(options.screenWidth, 720);
    EXPECT_EQ(options.screenHeight, 1280);
    EXPECT_EQ(options.dataDir, "/somewhere");

    // A second, untouched set of options: --window is refused together with the --headless of the
    // first line, and --every needs --screenshots beside it.
    Scrumble::Options windowed;
    EXPECT_FALSE(Scrumble::ReadCommandLine(Split("--window 600x800 --screenshots shots --every 0.5 --seed 007"), windowed)
                     .exitCode);
    // Leading zeros are allowed in a whole number, unlike the 0x prefix refused above.
    EXPECT_EQ(windowed.seed, 7u);
    EXPECT_DOUBLE_EQ(windowed.every, 0.5);
}

TEST(OptionsTest, HelpAndVersionPrintAndExitZero) {
    Scrumble::Options options;
    const auto help = Scrumble::ReadCommandLine({"--help"}, options);
    EXPECT_EQ(help.exitCode, 0);
    // Looks for one flag with its value letter, which leaves the rest of the help text free to
    // change.
    EXPECT_NE(help.output.find("--match-limit S"), std::string::npos) << help.output;
    const auto version = Scrumble::ReadCommandLine({"--version"}, options);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output, std::string("scrumble ") + SCRUMBLE_VERSION + "\n");
}

} // namespace
