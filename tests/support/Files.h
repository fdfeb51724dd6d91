/*
 * Binary mode keeps the bytes as they are, so tests can compare file contents exactly, line
 * endings included.
 */
#pragma once
// Whole-file reads and writes for tests.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace TestSupport {

inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    // A bare file name has no parent, so there is no folder to create.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

} // namespace TestSupport
