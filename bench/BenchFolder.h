#pragma once
// A folder of one benchmark's own under the system's temporary directory,
// made with a name no other run can take and removed with the object, so
// runs side by side never share a store and nothing is left behind.
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace Bench {

class BenchFolder {
public:
    explicit BenchFolder(const std::string& name) {
        std::string pattern = (std::filesystem::temp_directory_path() / ("scrumble-" + name + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder like " + pattern);
        _path = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    std::filesystem::path operator/(const std::string& file) const { return _path / file; }

private:
    std::filesystem::path _path;
};

} // namespace Bench
