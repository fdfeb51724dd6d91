/*
 * Checks two steps that prepare the data folder: choosing its path and creating it on disk. The
 * path cases change HOME and XDG_DATA_HOME through scoped overrides, so each inner block starts
 * from the outer block's environment. The creation cases work inside a temporary folder held by a
 * fixture and look at the real file system afterwards.
 */
#include "engine/DataDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "tests/support/Files.h"
#include "tests/support/TempDir.h"

namespace Engine {
namespace {

// Sets or clears an environment variable for the life of the object.
class EnvOverride {
public:
    EnvOverride(const char* name, const char* value) : _name(name)
    {
        // The old value is copied into a string first, because setenv or unsetenv may invalidate
        // the pointer getenv returned. An empty optional means the variable was unset, and the
        // destructor then unsets it again.
        if (const char* old = std::getenv(name)) _old = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~EnvOverride()
    {
        if (_old) setenv(_name, _old->c_str(), 1);
        else unsetenv(_name);
    }

private:
    const char* _name;
    std::optional<std::string> _old;
};

TEST(DataDirTest, OverrideThenXdgThenHome)
{
    EnvOverride home("HOME", "/home/player");
    {
        EnvOverride xdg("XDG_DATA_HOME", "/xdg/data");
        EXPECT_EQ(ResolveDataDir("/tmp/custom"), std::filesystem::path("/tmp/custom"));
        EXPECT_EQ(ResolveDataDir(""), std::filesystem::path("/xdg/data/scrumble"));
    }
    {
        // A relative XDG_DATA_HOME is invalid by the XDG rules and ignored.
        EnvOverride xdg("XDG_DATA_HOME", "relative/data");
        EXPECT_EQ(ResolveDataDir(""), std::filesystem::path("/home/player/.local/share/scrumble"));
    }
    // A null value unsets the variable, which must lead to the same HOME fallback as the relative
    // path above.
    EnvOverride xdg("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(ResolveDataDir(""), std::filesystem::path("/home/player/.local/share/scrumble"));
}

class EnsureDataDirTest : public testing::Test {
protected:
    void SetUp() override
    {
        _dir = _temp.Path();
    }
    TestSupport::TempDir _temp;
    std::filesystem::path _dir;
};

TEST_F(EnsureDataDirTest, CreatesPrivateFolderWithParentsAndAcceptsAnExistingOne)
{
    const auto target = _dir / "share" / "scrumble";
    EnsureDataDir(target);
    struct stat info{};
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_NO_THROW(EnsureDataDir(target));
}

TEST_F(EnsureDataDirTest, FileInTheWayThrowsNamingTheFolder)
{
    std::filesystem::create_directories(_dir);
    std::ofstream(_dir / "taken") << "x";
    // The first target is itself a regular file; the second has that file as its parent. Both
    // errors must name the full target.
    for (const auto& target : {_dir / "taken", _dir / "taken" / "scrumble"}) {
        try {
            EnsureDataDir(target);
            ADD_FAILURE() << "no error for " << target;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(target.string()), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace Engine
