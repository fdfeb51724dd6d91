/*
 * Checks the device facts the service clients send: an install id kept in the data folder, and an
 * OS version cut to a form the service accepts. Loading twice from one folder stands for two
 * starts of the same install, and a second folder for another install.
 */
#include "engine/services/DeviceInfo.h"

#include <fstream>

#include <gtest/gtest.h>

#include "engine/net/Uuid.h"
#include "tests/engine/net/NetTestSupport.h"
#include "tests/support/TempDir.h"

namespace Engine {
namespace {

TEST(DeviceInfoTest, TheIdIsMadeOnceAndKept)
{
    TestSupport::TempDir dir;
    DeviceInfo first = DeviceInfo::Load(dir.Path());
    ASSERT_TRUE(Uuid::IsUuid(first.deviceUniqueIdentifier));
    // In the 8-4-4-4-12 layout, index 14 is the first character of the third group, where a UUID
    // holds its version.
    EXPECT_EQ(first.deviceUniqueIdentifier[14], '4') << "a random (version 4) UUID";
    EXPECT_EQ(DeviceInfo::Load(dir.Path()).deviceUniqueIdentifier, first.deviceUniqueIdentifier);

    TestSupport::TempDir other;
    EXPECT_NE(DeviceInfo::Load(other.Path()).deviceUniqueIdentifier, first.deviceUniqueIdentifier) << "another install, another id";

    EXPECT_FALSE(first.deviceModel.empty());
    EXPECT_EQ(first.platform, "Linux");
    EXPECT_EQ(first.appVersion, SCRUMBLE_VERSION);
    EXPECT_EQ(first.operatingSystem.rfind("Linux", 0), 0u);
}

TEST(DeviceInfoTest, ADamagedIdFileIsReplaced)
{
    TestSupport::TempDir dir;
    TestSupport::LogCapture log;
    // The unnamed stream closes at the end of this statement, so the text is on disk before Load
    // reads it.
    std::ofstream(dir / "device-id") << "half-an-id";
    std::string id = DeviceInfo::Load(dir.Path()).deviceUniqueIdentifier;
    EXPECT_TRUE(Uuid::IsUuid(id));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "device-id"));
    // The same id again shows that the replacement was written back, not just made up for one run.
    EXPECT_EQ(DeviceInfo::Load(dir.Path()).deviceUniqueIdentifier, id);
}

// AppsFlyer refuses an OS version that is not digits, dots and dashes of at most 24 characters.
TEST(DeviceInfoTest, TheOsVersionTakesTheServicesForm)
{
    struct Case {
        const char* distribution;
        const char* kernel;
        const char* expected;
    };
    // A usable distribution version wins. Otherwise the kernel's leading digits, dots and dashes
    // are taken, without a dash at the end: "6.1.0-13-amd64" gives "6.1.0-13". The long kernel is
    // cut at 24 characters, and "0" stands in when nothing is left.
    for (const Case& c : {Case{"12", "6.1.0-13-amd64", "12"}, Case{"22.04", "5.15.0-91-generic", "22.04"},
                          Case{"rolling", "6.1.0-13-amd64", "6.1.0-13"}, Case{"", "6.6.87.2-microsoft-standard-WSL2", "6.6.87.2"},
                          Case{"", "5.10.0-1234567890-1234567890-cloud", "5.10.0-1234567890-123456"}, Case{"", "", "0"},
                          Case{"", "-rc1", "0"}}) {
        std::string version = DeviceInfo::OsVersionFrom(c.distribution, c.kernel);
        EXPECT_EQ(version, c.expected) << c.distribution << " / " << c.kernel;
        EXPECT_TRUE(DeviceInfo::IsValidOsVersion(version)) << version;
    }
    EXPECT_FALSE(DeviceInfo::IsValidOsVersion("6.1.0-13-amd64"));
    // The temporary folder lives until the end of the full expression, so it still exists while
    // Load uses it.
    EXPECT_TRUE(DeviceInfo::IsValidOsVersion(DeviceInfo::Load(TestSupport::TempDir().Path()).operatingSystemVersion));
}

} // namespace
} // namespace Engine
