/*
 * Checks how the service configuration is read: from a text, where one bad member refuses the
 * whole file, and from disk, where a given path goes before the data folder. Parse reports
 * problems through the log, so the tests compare the returned values with the captured lines. None
 * of those lines may contain the key.
 */
#include "engine/services/ServiceConfig.h"

#include <fstream>

#include <gtest/gtest.h>

#include "tests/engine/net/NetTestSupport.h"
#include "tests/support/TempDir.h"

namespace Engine {
namespace {

// A text that would not turn up in a log line by chance, so finding it there means that the key
// was written out.
constexpr const char* kSecret = "SeCrEt-4711-key";

// A configuration text, whether its keys must be taken, and the log line it must cause.
struct ConfigCase {
    const char* name;
    std::string json;
    bool keys;                 // the keys were taken
    LogLevel level;            // of the expected line (Info: none expected)
    const char* line;
};

class ServiceConfigTest : public testing::TestWithParam<ConfigCase> {
protected:
    TestSupport::LogCapture log;
};

TEST_P(ServiceConfigTest, ParsesOrRefusesAsAWhole)
{
    const ConfigCase& c = GetParam();
    ServiceConfig config = ServiceConfig::Parse(c.json, "test.json");
    EXPECT_EQ(config.amplitudeApiKey == kSecret, c.keys);
    if (!c.keys) {
        // Refusal covers the good members too: with firebaseAppId set to 12, the valid
        // amplitudeApiKey next to it is dropped as well.
        EXPECT_TRUE(config.Secrets().empty());
    }
    if (c.level != LogLevel::Info) {
        EXPECT_EQ(log.Matching(c.level, c.line).size(), 1u) << "one clear line";
    }
    // Runs for accepted and refused files alike, as an error message could quote the text around
    // the fault.
    for (const auto& [level, line] : log.Lines()) EXPECT_EQ(line.find(kSecret), std::string::npos) << line;
}

// The members without the outer braces, so that a case can add one more before closing the object.
const std::string kKeys = std::string(R"("amplitudeApiKey":")") + kSecret +
                          R"(","appsflyerDevKey":"d","appsflyerAppId":"a","firebaseAppId":"f","firebaseApiSecret":"s","facebookAppId":"b")";

INSTANTIATE_TEST_SUITE_P(
    ServiceConfigFiles, ServiceConfigTest,
    testing::Values(ConfigCase{"Plain", "{" + kKeys + "}", true, LogLevel::Info, ""},
                    ConfigCase{"LoopbackBase", "{" + kKeys + R"(,"baseUrl":"http://127.0.0.1:8080/"})", true, LogLevel::Info, ""},
                    ConfigCase{"HttpsBase", "{" + kKeys + R"(,"baseUrl":"https://collector.example.com/x"})", true, LogLevel::Info, ""},
                    ConfigCase{"UnknownMember", "{" + kKeys + R"(,"amplitudeKey":"typo"})", true, LogLevel::Warning, "amplitudeKey"},
                    ConfigCase{"SyntaxErrorNextToAKey", std::string(R"({"amplitudeApiKey":")") + kSecret + R"(" "x":1})", false,
                               LogLevel::Error, "not valid JSON"},
                    ConfigCase{"NotAnObject", "[1,2]", false, LogLevel::Error, "must be a JSON object"},
                    ConfigCase{"NotAText", "{" + kKeys + R"(,"firebaseAppId":12})", false, LogLevel::Error, "firebaseAppId must be a text"},
                    ConfigCase{"PlainHttpElsewhere", "{" + kKeys + R"(,"baseUrl":"http://collector.example.com"})", false, LogLevel::Error,
                               "baseUrl refused"},
                    ConfigCase{"NotAnAddress", "{" + kKeys + R"(,"baseUrl":"collector"})", false, LogLevel::Error, "baseUrl refused"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ServiceConfigBaseTest, BaseUrlPointsEveryServiceAtOneAddress)
{
    ServiceConfig config = ServiceConfig::Parse(R"({"baseUrl":"http://127.0.0.1:9000/"})", "test.json");
    for (const std::string* url : {&config.amplitudeUrl, &config.appsflyerEventsUrl, &config.appsflyerConversionUrl, &config.firebaseUrl})
        EXPECT_EQ(*url, "http://127.0.0.1:9000");
    // With no baseUrl each service keeps its own https address.
    ServiceConfig defaults = ServiceConfig::Parse("{}", "test.json");
    EXPECT_EQ(defaults.amplitudeUrl, "https://api2.amplitude.com");
    EXPECT_EQ(defaults.firebaseUrl, "https://www.google-analytics.com");
    EXPECT_EQ(defaults.appsflyerEventsUrl.rfind("https://", 0), 0u);
}

TEST(ServiceConfigLoadTest, FindsTheFileOrGoesWithoutKeys)
{
    TestSupport::TempDir dir;
    TestSupport::LogCapture log;
    EXPECT_TRUE(ServiceConfig::Load(std::nullopt, dir.Path()).Secrets().empty());
    EXPECT_TRUE(log.Lines().empty()) << "no file in the data folder is not an error";

    // A file asked for by name is different from the optional one: its absence gives a warning,
    // though loading still goes on without keys.
    EXPECT_TRUE(ServiceConfig::Load(dir / "elsewhere.json", dir.Path()).Secrets().empty());
    EXPECT_TRUE(log.Has(LogLevel::Warning, "elsewhere.json"));

    std::ofstream(dir / "analytics-config.json") << R"({"amplitudeApiKey":"from-data-dir"})";
    EXPECT_EQ(ServiceConfig::Load(std::nullopt, dir.Path()).amplitudeApiKey, "from-data-dir");
    std::ofstream(dir / "given.json") << R"({"amplitudeApiKey":"from-option"})";
    // Both files exist by now, so the value shows which of them was read.
    EXPECT_EQ(ServiceConfig::Load(dir / "given.json", dir.Path()).amplitudeApiKey, "from-option") << "the option wins";
}

} // namespace
} // namespace Engine
