#pragma once
// A fresh folder under the system's temporary directory, removed with the object.
#include <filesystem>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace TestSupport {

class TempDir {
public:
    TempDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info ? fmt::format("{}-{}", info->test_suite_name(), info->name()) : "scratch";
        // Parameterised tests have names like "Prefix/Suite" and "Test/0": one folder, not nested ones.
        for (char& c : name)
            if (c == '/') c = '-';
        _path = std::filesystem::temp_directory_path() / fmt::format("scrumble-{}-{}-{}", name, getpid(), Next());
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

private:
    static int Next() {
        static int counter = 0;
        return ++counter;
    }
    std::filesystem::path _path;
};

} // namespace TestSupport
