/*
 * Pins down the helper functions by feeding them fixed inputs and comparing exact results, with
 * tables of cases where boundaries matter. Most helpers depend on their arguments alone. The
 * others touch global state, namely the log settings, the shared random generator and the asset
 * root, and the tests around them put that state back so that later tests are not affected. The
 * web helper is run against a small server on the local machine.
 */
#include "utils/TorvoUtils.h"

#include "engine/AssetError.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <thread>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Takes the month as 1 to 12, while std::tm counts it from 0 and the year from 1900, so 124 means
// 2024.
std::tm At(int hour, int minute, int second, int month) {
    std::tm time{};
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = second;
    time.tm_mon = month - 1;
    time.tm_mday = 1;
    time.tm_year = 124;
    return time;
}

const glm::vec4 kRed{1.f, 0.f, 0.f, 1.f};
const glm::vec4 kBlue{0.f, 0.f, 1.f, 1.f};

// Captures what reaches the engine log while it lives, console off.
struct LogCapture {
    struct Line {
        Engine::LogLevel level;
        std::string text;
    };
    std::vector<Line> lines;
    int sink;
    LogCapture() {
        Engine::Log::SetConsole(false);
        Engine::Log::SetLevel(Engine::LogLevel::Debug);
        // The sink captures `this`, so the object must stay where it was built, and the sink has
        // to be removed before `lines` is destroyed. The level is lowered to Debug beforehand
        // because Log writes at that level.
        sink = Engine::Log::AddSink([this](Engine::LogLevel level, const std::string& text) {
            lines.push_back({level, text});
        });
    }
    // Sets fixed values, Info and console on, and does not remember what was in force before.
    ~LogCapture() {
        Engine::Log::RemoveSink(sink);
        Engine::Log::SetLevel(Engine::LogLevel::Info);
        Engine::Log::SetConsole(true);
    }
};

TEST(TorvoUtilsLogTest, LinesCarryTheTimeStampWithTheMonthLastAndTheColourTag) {
    const std::tm time = At(14, 5, 9, 3);
    EXPECT_EQ(TorvoUtils::TimeStamp(time), "14:05:09:03");
    EXPECT_EQ(TorvoUtils::LogLine(time, "abc", kRed), "14:05:09:03: <color=#FF0000>abc</color>");
    EXPECT_EQ(TorvoUtils::LogLine(At(0, 0, 0, 12), "start"), "00:00:00:12: start");
}

TEST(TorvoUtilsLogTest, LogWritesDebugLinesAndLogErrorWritesTheMessageUnchanged) {
    LogCapture capture;
    TorvoUtils::Log("plain");
    TorvoUtils::Log("abc", kBlue);
    TorvoUtils::LogError("layout failed");

    ASSERT_EQ(capture.lines.size(), 3u);
    EXPECT_EQ(capture.lines[0].level, Engine::LogLevel::Debug);
    // The stamp comes from the current time, so only its shape can be checked. The last field has
    // to be a month from 01 to 12.
    EXPECT_TRUE(std::regex_match(capture.lines[0].text, std::regex(R"(\d\d:\d\d:\d\d:(0[1-9]|1[0-2]): plain)")))
        << capture.lines[0].text;
    EXPECT_TRUE(std::regex_match(capture.lines[1].text,
                                 std::regex(R"(\d\d:\d\d:\d\d:\d\d: <color=#0000FF>abc</color>)")))
        << capture.lines[1].text;
    EXPECT_EQ(capture.lines[2].level, Engine::LogLevel::Error);
    EXPECT_EQ(capture.lines[2].text, "layout failed");
}

TEST(TorvoUtilsColourTest, RGBToHexGivesTheNearestByteOfEachChannel) {
    struct Case {
        glm::vec4 color;
        const char* hex;
    };
    // The other channels of the mixed colour: 0.25 * 255 = 63.75 gives 64, which is 40 in hex, and
    // 0.75 * 255 = 191.25 gives 191, which is BF.
    const Case cases[] = {
        {kRed, "FF0000"},
        {kBlue, "0000FF"},
        {{1.f, 1.f, 1.f, 0.f}, "FFFFFF"}, // alpha ignored
        {{0.f, 0.f, 0.f, 1.f}, "000000"},
        {{0.5f, 0.25f, 0.75f, 1.f}, "8040BF"}, // 127.5 -> low digit 15.5 rounds to 16: carried, 0x80
        {{15.8f / 255.f, 0.f, 0.f, 1.f}, "100000"}, // 15.8 -> nearest byte 16
        {{2.f, -1.f, 0.f, 1.f}, "FF0000"},          // out of range channels are clamped
    };
    for (const Case& c : cases) EXPECT_EQ(TorvoUtils::RGBToHex(c.color), c.hex);
    EXPECT_EQ(TorvoUtils::GetHex(11), "B");
}

TEST(TorvoUtilsColourTest, HexToColorReadsHexAndNames) {
    struct Case {
        const char* text;
        glm::vec4 color;
    };
    // 0x80 is 128, so the alpha digits "80" and the half-bright named colours share this value.
    const float half = 128.f / 255.f;
    // Text that cannot be read gives transparent black, the same result as "clear", so a caller
    // cannot tell the two apart by the colour. Six digits imply an alpha of 1, and names are
    // accepted with a capital too.
    const Case cases[] = {
        {"#FF0000", kRed},
        {"#00ff0080", {0.f, 1.f, 0.f, half}},
        {"Red", kRed},
        {"grey", {half, half, half, 1.f}},
        {"green", {0.f, half, 0.f, 1.f}},
        {"clear", {0.f, 0.f, 0.f, 0.f}},
        {"#FF000", {0.f, 0.f, 0.f, 0.f}},  // five digits: unreadable
        {"#GG0000", {0.f, 0.f, 0.f, 0.f}},
        {"FF0000", {0.f, 0.f, 0.f, 0.f}},  // hex needs its "#"
        {"", {0.f, 0.f, 0.f, 0.f}},
    };
    for (const Case& c : cases) {
        const glm::vec4 color = TorvoUtils::HexToColor(c.text);
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(color[i], c.color[i]) << c.text << " channel " << i;
    }
    EXPECT_EQ(TorvoUtils::GetColorWithAlphaZero({0.2f, 0.4f, 0.6f, 1.f}), glm::vec4(0.2f, 0.4f, 0.6f, 1.f));
}

TEST(TorvoUtilsListTest, ShuffleIsAReproduciblePermutationAndLeavesTinyListsAlone) {
    std::vector<int> empty;
    TorvoUtils::Shuffle(empty);
    EXPECT_TRUE(empty.empty());
    std::vector<int> one{7};
    TorvoUtils::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{7});

    std::vector<int> ordered(20);
    std::iota(ordered.begin(), ordered.end(), 0);
    // Shuffle draws from the global generator, so seeding it alike before both calls must repeat
    // the order. Afterwards the default seed is put back for the tests that follow.
    Engine::Random::SeedGlobal(42);
    std::vector<int> first = ordered;
    TorvoUtils::Shuffle(first);
    Engine::Random::SeedGlobal(42);
    std::vector<int> second = ordered;
    TorvoUtils::Shuffle(second);
    Engine::Random::SeedGlobal(Engine::Random::kDefaultSeed);

    EXPECT_EQ(first, second) << "the same seed gives the same order";
    EXPECT_NE(first, ordered);
    // Sorting the shuffled list must restore the original, which proves that no element was lost
    // or doubled.
    std::sort(first.begin(), first.end());
    EXPECT_EQ(first, ordered);
}

TEST(TorvoUtilsListTest, ReduceListDropsFromTheEnd) {
    std::vector<int> list{1, 2, 3, 4};
    TorvoUtils::ReduceList(list, 2);
    EXPECT_EQ(list, (std::vector<int>{1, 2}));
    // The number is an upper limit: a list already shorter stays as it is, and a negative limit
    // empties it.
    TorvoUtils::ReduceList(list, 5);
    EXPECT_EQ(list, (std::vector<int>{1, 2}));
    TorvoUtils::ReduceList(list, -1);
    EXPECT_TRUE(list.empty());
}

TEST(TorvoUtilsTimeTest, FormatTimeUsesTheCoarsestFittingUnits) {
    struct Case {
        std::chrono::duration<double> span;
        const char* text;
    };
    // Units are cut off, not rounded: 59.9 s stays at 59s. Exactly 24 and 25 hours print as hours
    // alone, while 25 h 30 min changes to days, giving 1d 1h with the minutes dropped. A negative
    // span counts as zero.
    const Case cases[] = {
        {0s, "0s"},
        {59.9s, "59s"},
        {60s, "1m 0s"},
        {59min + 59s, "59m 59s"},
        {1h, "1h 0m"},
        {23h + 59min + 59s, "23h 59m"},
        {24h, "24h"},
        {25h, "25h"},
        {25h + 30min, "1d 1h"},
        {49h + 10min, "2d 1h"},
        {-5s, "0s"},
    };
    for (const Case& c : cases) EXPECT_EQ(TorvoUtils::FormatTime(c.span), c.text) << c.span.count() << " s";
}

TEST(TorvoUtilsTimeTest, GemCostIsOnePerStartedTenMinutes) {
    EXPECT_EQ(TorvoUtils::CalculateGemCost(0), 0);
    EXPECT_EQ(TorvoUtils::CalculateGemCost(10), 1);
    EXPECT_EQ(TorvoUtils::CalculateGemCost(11), 2);
    // Plain numbers are minutes, while this overload takes a duration: 90 s is 1.5 minutes and
    // lies in the first block of ten. One second over 20 minutes already starts the third.
    EXPECT_EQ(TorvoUtils::CalculateGemCost(std::chrono::duration<double>(90s)), 1);
    EXPECT_EQ(TorvoUtils::CalculateGemCost(std::chrono::duration<double>(20min + 1s)), 3);
}

TEST(TorvoUtilsGeometryTest, ProjectionsOnRayAndSegment) {
    const glm::vec3 origin{1.f, 0.f, 0.f};
    const glm::vec3 end{5.f, 0.f, 0.f};
    // The segment version stops at its two ends, whereas the ray version treats the points as an
    // unbounded line and even goes behind the origin. For the point at x = 3 the foot lies 2 units
    // along the axis, and its y and z offsets vanish.
    EXPECT_EQ(TorvoUtils::GetProjectionPointSegment({-3.f, 2.f, 0.f}, origin, end), origin) << "behind origin";
    EXPECT_EQ(TorvoUtils::GetProjectionPointSegment({9.f, 2.f, 0.f}, origin, end), end) << "beyond end";
    EXPECT_EQ(TorvoUtils::GetProjectionPointSegment({3.f, 2.f, 7.f}, origin, end), glm::vec3(3.f, 0.f, 0.f));
    EXPECT_EQ(TorvoUtils::GetProjectionPointRay({-3.f, 2.f, 0.f}, origin, end), glm::vec3(-3.f, 0.f, 0.f));
    EXPECT_EQ(TorvoUtils::GetProjectionPointRay({9.f, 2.f, 0.f}, origin, end), glm::vec3(9.f, 0.f, 0.f));
    // A line through a single point projects everything onto that point.
    EXPECT_EQ(TorvoUtils::GetProjectionPointRay({9.f, 2.f, 0.f}, origin, origin), origin);
    EXPECT_EQ(TorvoUtils::GetProjectionPointSegment({9.f, 2.f, 0.f}, origin, origin), origin);
}

TEST(TorvoUtilsGeometryTest, AnglesRoundingAndCircles) {
    // Angles are measured from the +y axis, counter-clockwise positive: -x is at 90, +x at -90,
    // and the diagonal down to the left at 135. The zero vector has no direction and gives 0.
    EXPECT_FLOAT_EQ(TorvoUtils::CalculateRotation({-1.f, 0.f}), 90.f);
    EXPECT_FLOAT_EQ(TorvoUtils::CalculateRotation({1.f, 0.f}), -90.f);
    EXPECT_NEAR(TorvoUtils::CalculateRotation({-1.f, -1.f}), 135.f, 1e-4f);
    EXPECT_FLOAT_EQ(TorvoUtils::CalculateRotation({0.f, 0.f}), 0.f);

    // Halves go to the even neighbour: 0.5 to 0, 1.5 to 2 and -2.5 to -2.
    EXPECT_EQ(TorvoUtils::RoundVector({0.5f, 1.5f, -2.5f}), glm::vec3(0.f, 2.f, -2.f));

    // At 90 degrees the point lies straight above the centre, at y = 1 + 2 = 3. The z of the
    // centre is carried over.
    const glm::vec3 p = TorvoUtils::FindPointInRadius({1.f, 1.f, 3.f}, 2.f, 90.f);
    EXPECT_NEAR(p.x, 1.f, 1e-5f);
    EXPECT_NEAR(p.y, 3.f, 1e-5f);
    EXPECT_FLOAT_EQ(p.z, 3.f);
    EXPECT_EQ(TorvoUtils::Abs({-2.f, 3.f}), glm::vec2(2.f, 3.f));
}

TEST(TorvoUtilsTextTest, StringToVector2ParsesWithOrWithoutParentheses) {
    EXPECT_EQ(TorvoUtils::StringToVector2("(1.5, -2)"), glm::vec2(1.5f, -2.f));
    // Components after the second are ignored, but fewer than two, or text that is no number,
    // throws.
    EXPECT_EQ(TorvoUtils::StringToVector2("3,4,9"), glm::vec2(3.f, 4.f));
    EXPECT_THROW(TorvoUtils::StringToVector2("(1)"), std::invalid_argument);
    EXPECT_THROW(TorvoUtils::StringToVector2("a,b"), std::invalid_argument);
}

TEST(TorvoUtilsTextTest, EscapeDigestAndGridRotation) {
    // Escaping works on UTF-8 bytes, so the accented letter becomes two escapes, and a space
    // becomes %20 and not a plus sign.
    EXPECT_EQ(TorvoUtils::MyEscapeURL("a b+c/d?x=é"), "a%20b%2Bc%2Fd%3Fx%3D%C3%A9");
    EXPECT_EQ(TorvoUtils::Md5Sum("abc"), "900150983cd24fb0d6963f7d28e17f72");

    // 3 wide, 2 high:  1 2 3 / 4 5 6
    const std::vector<std::uint32_t> grid{1, 2, 3, 4, 5, 6};
    // Results are 2 wide and 3 high. False turns clockwise, with rows 4 1 / 5 2 / 6 3; true turns
    // the other way, with rows 3 6 / 2 5 / 1 4. Sizes that do not multiply to the number of cells
    // throw.
    EXPECT_EQ(TorvoUtils::rotateTextureGrid(grid, 3, 2, false), (std::vector<std::uint32_t>{4, 1, 5, 2, 6, 3}));
    EXPECT_EQ(TorvoUtils::rotateTextureGrid(grid, 3, 2, true), (std::vector<std::uint32_t>{3, 6, 2, 5, 1, 4}));
    EXPECT_THROW(TorvoUtils::rotateTextureGrid(grid, 4, 2, false), std::invalid_argument);
}

TEST(TorvoUtilsTextTest, GetLinesFromFileSplitsAtLineEndsAndDropsEmptyLines) {
    const TestSupport::TempDir dir;
    const std::filesystem::path& root = dir.Path();
    // Binary mode keeps the mixed line ends exactly as written. The stream is a temporary, so the
    // file is flushed and closed at the end of this statement, before anything reads it.
    std::ofstream(root / "Names.txt", std::ios::binary) << "Pip\r\n\r\nNoodle\nBiscuit\r\n";
    const std::filesystem::path previous = Engine::Assets::Root();
    Engine::Assets::SetRoot(root);

    // The name works with or without its .txt ending.
    EXPECT_EQ(TorvoUtils::GetLinesFromFile("Names"), (std::vector<std::string>{"Pip", "Noodle", "Biscuit"}));
    EXPECT_EQ(TorvoUtils::GetLinesFromFile("Names.txt").size(), 3u);
    EXPECT_THROW(TorvoUtils::GetLinesFromFile("Missing"), Engine::AssetError);

    // Failed EXPECT checks do not leave the test, so the old root is restored even after one.
    Engine::Assets::SetRoot(previous);
}

} // namespace

#include <httplib.h>

namespace {

TEST(TorvoUtilsWebTest, GetHtmlFromUriKeepsEightyCharactersOfASuccessOnly) {
    httplib::Server server;
    server.Get("/short", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
    server.Get("/long", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(5000, 'x'), "text/plain");
    });
    server.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    // Lets the system choose a free port, so the test does not collide with a server already
    // running.
    const int port = server.bind_to_any_port("127.0.0.1");
    // Listening blocks until the server is stopped, hence a thread of its own.
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const std::string base = "http://127.0.0.1:" + std::to_string(port);

    const std::string shortBody = TorvoUtils::GetHtmlFromUri(base + "/short");
    // A successful answer has a fixed length of 80: the five characters of "hello" are followed by
    // zero bytes, and the 5000 of the long page are cut. Failures give an empty string instead.
    EXPECT_EQ(shortBody.size(), 80u);
    EXPECT_EQ(shortBody.substr(0, 5), "hello");
    EXPECT_EQ(shortBody[5], '\0');
    EXPECT_EQ(TorvoUtils::GetHtmlFromUri(base + "/long"), std::string(80, 'x'));
    EXPECT_EQ(TorvoUtils::GetHtmlFromUri(base + "/missing"), "");
    server.stop();
    // The thread must be joined before it goes out of scope, since destroying a joinable
    // std::thread ends the program.
    thread.join();
    EXPECT_EQ(TorvoUtils::GetHtmlFromUri(base + "/short"), ""); // nobody listening
}

} // namespace
