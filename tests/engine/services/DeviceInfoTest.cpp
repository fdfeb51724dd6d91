/*
 * Loads the device details from temporary folders and checks that the id is made once per folder,
 * kept there, and replaced when its file is damaged.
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
    // The text form starts with 8 digits, a dash, 4 digits and a dash, 14 characters in all, so
    // index 14 holds the version digit.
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
    std::ofstream(dir / "device-id") << "half-an-id";
    std::string id = DeviceInfo::Load(dir.Path()).deviceUniqueIdentifier;
    EXPECT_TRUE(Uuid::IsUuid(id));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "device-id"));
    // A second load must give the same id, which shows that the replacement was written back and
    // not made only in memory.
    EXPECT_EQ(DeviceInfo::Load(dir.Path()).deviceUniqueIdentifier, id);
}

} // namespace
} // namespace Engine
