/*
 * Checks how typed values are read out of a parsed JSON asset and how asset names are turned into
 * files. The first tests share one constant JSON sample, wrap it in a reader and compare both the
 * values returned and the exact text of the error for a wrong read. The later ones use a fixture
 * that points the process-wide asset root at a temporary folder, writes small files there and
 * loads them by name. Errors are compared as whole strings, so rewording a message in the reader
 * or the loader means changing the expectations here too.
 */
#include "engine/AssetReader.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

#include "engine/Assets.h"

namespace Engine {
namespace {

using Json = nlohmann::ordered_json;

// Stored assets may spell a kind by name or by number, so the explicit values matter: the sample's
// "kindNumber" of 2 has to come out as Shield.
enum class PowerUp { None = 0, SpeedBoost = 1, Shield = 2 };
// The order of this table shows in the error text, which lists the names as "None, SpeedBoost,
// Shield".
const std::vector<std::pair<std::string_view, PowerUp>> kPowerUps = {
    {"None", PowerUp::None}, {"SpeedBoost", PowerUp::SpeedBoost}, {"Shield", PowerUp::Shield}};

// Parsed once, on the first call, and handed out by reference. The static lifetime matters because
// a reader refers to this very object, so the JSON has to outlive the readers made from it.
const Json& Sample()
{
    static const Json json = Json::parse(R"({
        "speed": 12.5, "count": 3, "whole": 4.0, "big": 3000000000, "flag": true, "name": "kart",
        "pos": [1, 2.5, -3], "tint": "#FF800080", "tintRgb": "#00ff00", "tintArray": [1, 0, 0.5],
        "badTint": [1, 2, 0], "kind": "SpeedBoost", "kindNumber": 2,
        "powerUpData": [{"duration": 5}, {"duration": 40}, {"duration": 50}],
        "tags": ["a", "b"], "nums": [1, 2], "floats": [0.5, 1],
        "nested": {"inner": {"x": 1}},
        "long": "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
    })");
    return json;
}

TEST(AssetReaderTest, ReadsWellFormedFields)
{
    // The file name is just a label for messages; no file is opened here.
    AssetReader reader("GameplayParams.json", Sample());
    EXPECT_EQ(reader.Float("speed"), 12.5f);
    EXPECT_EQ(reader.Float("count"), 3.f);
    EXPECT_EQ(reader.Int("count"), 3);
    // 4.0 is a floating-point number in the JSON but has no fraction, so it passes as an integer,
    // while 12.5 is refused in the failure table below.
    EXPECT_EQ(reader.Int("whole"), 4);
    EXPECT_TRUE(reader.Bool("flag"));
    EXPECT_EQ(reader.String("name"), "kart");
    EXPECT_EQ(reader.Vec3("pos"), glm::vec3(1.f, 2.5f, -3.f));
    // The hex pairs run red, green, blue, alpha, each divided by 255: FF gives 1, 80 is 128 and
    // gives 128/255, 00 gives 0. Without a fourth pair or a fourth array number, alpha is 1, as
    // the next two checks show.
    EXPECT_EQ(reader.Color("tint"), glm::vec4(1.f, 128.f / 255.f, 0.f, 128.f / 255.f));
    EXPECT_EQ(reader.Color("tintRgb"), glm::vec4(0.f, 1.f, 0.f, 1.f));
    EXPECT_EQ(reader.Color("tintArray"), glm::vec4(1.f, 0.f, 0.5f, 1.f));
    EXPECT_EQ(reader.Enum("kind", kPowerUps), PowerUp::SpeedBoost);
    EXPECT_EQ(reader.Enum("kindNumber", kPowerUps), PowerUp::Shield);
    EXPECT_EQ(reader.Strings("tags"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(reader.Ints("nums"), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(reader.Floats("floats"), (std::vector<float>{0.5f, 1.f}));
    EXPECT_EQ(reader.Object("nested").Object("inner").Int("x"), 1);
    // A nested reader keeps the dotted path from the top level, which lets an error name the field
    // in full.
    EXPECT_EQ(reader.Object("nested").Object("inner").Path(), "nested.inner");
    EXPECT_TRUE(reader.Has("flag"));
    EXPECT_FALSE(reader.Has("nope"));
    EXPECT_EQ(reader.Objects("powerUpData").size(), 3u);
    EXPECT_EQ(reader.File(), "GameplayParams.json");
    // Compares addresses, not contents: the reader must not hold a copy.
    EXPECT_EQ(&reader.Json(), &Sample());
}

TEST(AssetReaderTest, RangesIncludeBothBounds)
{
    AssetReader reader("GameplayParams.json", Sample());
    EXPECT_EQ(reader.Float("speed", 12.5f, 12.5f), 12.5f);
    EXPECT_EQ(reader.Float("speed", 12.5f, 20.f), 12.5f);
    EXPECT_EQ(reader.Int("count", 3, 3), 3);
    EXPECT_EQ(reader.Int("count", -5, 3), 3);
    std::vector<AssetReader> powerUps = reader.Objects("powerUpData");
    // The durations 5 and 40 sit exactly on the two bounds; the third entry, 50, is left for the
    // failure table.
    EXPECT_EQ(powerUps[0].Float("duration", 5, 40), 5.f);
    EXPECT_EQ(powerUps[1].Float("duration", 5, 40), 40.f);
    EXPECT_THROW(reader.Int("count", 4, 8), AssetError);
}

// One read that must throw, paired with the complete message it must throw with.
struct BadRead {
    std::function<void(const AssetReader&)> read;
    std::string message;
};

TEST(AssetReaderTest, EveryFailureNamesFileFieldValueAndExpectation)
{
    const std::string f = "GameplayParams.json: field ";
    // Array elements are named by index, as in 'powerUpData[2].duration', and an absent field
    // prints as missing where its value would be. The shortened value in the last case is 60
    // characters: the opening quote, 56 letters and three dots, with no closing quote.
    const BadRead cases[] = {
        {[](const AssetReader& r) { r.Float("missingField"); }, f + "'missingField' = missing: expected a number"},
        {[](const AssetReader& r) { r.Float("name"); }, f + "'name' = \"kart\": expected a number"},
        {[](const AssetReader& r) { r.Float("speed", 5, 10); }, f + "'speed' = 12.5: expected a number from 5 to 10"},
        {[](const AssetReader& r) { r.Float("speed", 0.25f, 12.4f); }, f + "'speed' = 12.5: expected a number from 0.25 to 12.4"},
        {[](const AssetReader& r) { r.Int("speed"); }, f + "'speed' = 12.5: expected an integer"},
        {[](const AssetReader& r) { r.Int("big"); }, f + "'big' = 3000000000: expected an integer"},
        {[](const AssetReader& r) { r.Int("count", 4, 8); }, f + "'count' = 3: expected an integer from 4 to 8"},
        {[](const AssetReader& r) { r.Bool("count"); }, f + "'count' = 3: expected a boolean"},
        {[](const AssetReader& r) { r.String("count"); }, f + "'count' = 3: expected a string"},
        {[](const AssetReader& r) { r.Object("name"); }, f + "'name' = \"kart\": expected an object"},
        {[](const AssetReader& r) { r.Objects("powerUpData")[2].Float("duration", 5, 40); },
         f + "'powerUpData[2].duration' = 50: expected a number from 5 to 40"},
        {[](const AssetReader& r) { r.Object("nested").Object("inner").Int("y"); }, f + "'nested.inner.y' = missing: expected an integer"},
        {[](const AssetReader& r) { r.Objects("tags"); }, f + "'tags[0]' = \"a\": expected an object"},
        {[](const AssetReader& r) { r.Objects("name"); }, f + "'name' = \"kart\": expected an array of objects"},
        {[](const AssetReader& r) { r.Strings("nums"); }, f + "'nums[0]' = 1: expected a string"},
        {[](const AssetReader& r) { r.Ints("floats"); }, f + "'floats[0]' = 0.5: expected an integer"},
        {[](const AssetReader& r) { r.Floats("tags"); }, f + "'tags[0]' = \"a\": expected a number"},
        {[](const AssetReader& r) { r.Vec3("nums"); }, f + "'nums' = [1,2]: expected an array of 3 numbers"},
        {[](const AssetReader& r) { r.Color("name"); },
         f + "'name' = \"kart\": expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", or an array of 3 or 4 numbers from 0 to 1"},
        {[](const AssetReader& r) { r.Color("badTint"); },
         f + "'badTint' = [1,2,0]: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", or an array of 3 or 4 numbers from 0 to 1"},
        {[](const AssetReader& r) { r.Enum("name", kPowerUps); }, f + "'name' = \"kart\": expected one of None, SpeedBoost, Shield"},
        {[](const AssetReader& r) { r.Enum("count", kPowerUps); }, f + "'count' = 3: expected one of None, SpeedBoost, Shield"},
        // A huge value is shortened so the message stays one readable line.
        {[](const AssetReader& r) { r.Int("long"); }, f + "'long' = \"" + std::string(56, 'x') + "...: expected an integer"},
    };
    AssetReader reader("GameplayParams.json", Sample());
    for (const BadRead& c : cases) {
        try {
            c.read(reader);
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "no error; expected: " << c.message;
        } catch (const AssetError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(AssetReaderTest, ErrorKeepsItsPartsAndTopLevelMustBeAnObject)
{
    try {
        // The constructor itself throws, before any field is read.
        AssetReader("Levels/Tutorial.json", Json::parse("[1]"));
        FAIL() << "an array is not an object";
    } catch (const AssetError& e) {
        EXPECT_STREQ(e.what(), "Levels/Tutorial.json: field '(top level)' = [1]: expected an object");
        EXPECT_EQ(e.file, "Levels/Tutorial.json");
        EXPECT_EQ(e.field, "(top level)");
        EXPECT_EQ(e.value, "[1]");
        EXPECT_EQ(e.expected, "an object");
    }
}

// Gives each test its own asset root. The root is global state, so it is saved before the change
// and put back afterwards; otherwise later tests would look in this test's folder.
class AssetsTest : public testing::Test {
protected:
    void SetUp() override
    {
        _previousRoot = Assets::Root();
        _root = _temp.Path() / "assets"; // its parent is the test's own folder, where "../secrets" lands
        std::filesystem::create_directories(_root / "Levels");
        Assets::SetRoot(_root);
    }
    void TearDown() override
    {
        Assets::SetRoot(_previousRoot);
    }
    // The stream is a temporary, so the file is flushed and closed when the statement ends and can
    // be loaded right after. Folders are not created: "Levels" exists because SetUp makes it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(_root / name, std::ios::binary) << text; }
    // Returns "no error" when nothing is thrown, so a load that wrongly succeeds shows up as a
    // text mismatch. Exceptions other than AssetError pass through and fail the test.
    std::string MessageOf(const std::function<void()>& load)
    {
        try {
            load();
        } catch (const AssetError& e) {
            return e.what();
        }
        return "no error";
    }

    std::filesystem::path _previousRoot;
    TestSupport::TempDir _temp;
    std::filesystem::path _root;
};

TEST_F(AssetsTest, DefaultRootIsSourceAssetsFolder)
{
    // SetUp took this value before switching roots, and TearDown restores it each time, so it is
    // still the default even after other tests of the fixture have run.
    EXPECT_EQ(_previousRoot, std::filesystem::path(SCRUMBLE_SOURCE_ASSETS));
}

// The extension is ".json" unless one is given, and an empty one leaves the name as written. None
// of these files exist: mapping a name does not touch the disk contents.
TEST_F(AssetsTest, NamesMapToFilesUnderTheRoot)
{
    EXPECT_EQ(Assets::PathOf("GameplayParams"), _root / "GameplayParams.json");
    EXPECT_EQ(Assets::PathOf("Levels/Tutorial"), _root / "Levels" / "Tutorial.json");
    EXPECT_EQ(Assets::PathOf("Fonts/Title.ttf", ""), _root / "Fonts" / "Title.ttf");
    EXPECT_EQ(Assets::PathOf("Sprites/Icon", ".png"), _root / "Sprites" / "Icon.png");
}

TEST_F(AssetsTest, NamesLeavingTheRootAreRefused)
{
    // "Levels/../../secrets" starts inside the root but climbs one folder above it: the first ".."
    // undoes "Levels", the second leaves the root.
    for (const char* name : {"../secrets", "Levels/../../secrets", "/etc/passwd", "", ".."}) {
        std::string message = MessageOf([&] { Assets::PathOf(name); });
        EXPECT_EQ(message, fmt::format("{}: not an asset name: expected a relative path inside the asset folder, without '..'", name));
    }
    std::filesystem::create_directories(_root.parent_path() / "secrets");
    EXPECT_THROW(Assets::LoadText("../secrets"), AssetError);
    // A refused name throws even from Exists, whereas a well-formed name with no file simply gives
    // false.
    EXPECT_THROW(Assets::Exists("../x"), AssetError);
}

TEST_F(AssetsTest, LoadsJsonInMemberOrder)
{
    Write("Levels/Tutorial.json", R"({"zebra": 1, "apple": 2})");
    Json json = Assets::LoadJson("Levels/Tutorial");
    ASSERT_EQ(json.size(), 2u);
    // Sorted keys would put "apple" first; getting "zebra" shows that the order in the file is
    // kept.
    EXPECT_EQ(json.begin().key(), "zebra");
    EXPECT_TRUE(Assets::Exists("Levels/Tutorial"));
    EXPECT_FALSE(Assets::Exists("Levels/Missing"));
    Write("Notes.txt", "line\n");
    // LoadText takes the name with its extension, while LoadJson adds ".json" itself.
    EXPECT_EQ(Assets::LoadText("Notes.txt"), "line\n");
}

TEST_F(AssetsTest, MissingAndMalformedFilesGiveOneLine)
{
    // The closing brace after the stray comma is the ninth character, hence "byte 9" below; bytes
    // count from 1, so the empty file fails at byte 1.
    Write("Broken.json", "{\"a\": 1,}");
    Write("Empty.json", "");
    // A folder bearing an asset's file name does exist, so it must be reported as a folder and not
    // as missing.
    std::filesystem::create_directories(_root / "Folder.json");
    const std::string root = _root.string();
    EXPECT_EQ(MessageOf([] { Assets::LoadJson("Nope"); }), root + "/Nope.json: missing asset file");
    EXPECT_EQ(MessageOf([] { Assets::LoadJson("Broken"); }),
              root + "/Broken.json: not valid JSON at byte 9: syntax error while parsing object key - unexpected '}'; expected string literal");
    EXPECT_EQ(MessageOf([] { Assets::LoadJson("Empty"); }),
              root + "/Empty.json: not valid JSON at byte 1: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal");
    EXPECT_EQ(MessageOf([] { Assets::LoadJson("Folder"); }), root + "/Folder.json: cannot read asset file: it is a folder");
}

} // namespace
} // namespace Engine
