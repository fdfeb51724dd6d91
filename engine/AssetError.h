#pragma once
// ---------------------------------------------------------------------------
// AssetError: why an asset cannot be used, in one line a person can act on.
//
// A malformed or incomplete asset stops start-up: main prints what() and
// exits with code 2. The line names the file and, for a bad field, the full
// dotted field name, the value found and what was expected:
//   <file>: field '<field>' = <value>: expected <expected>
//   <file>: not valid JSON at byte N: <reason>
//   <file>: missing asset file
// The parts are kept as fields too, so tests and tools need not parse text.
// ---------------------------------------------------------------------------
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine {

class AssetError : public std::runtime_error {
public:
    // A field that is missing (value "missing") or holds something unusable.
    AssetError(std::string file, std::string field, std::string value, std::string expected);

    static AssetError MissingFile(std::string file);
    static AssetError NotJson(std::string file, std::size_t byte, std::string_view reason);
    // A file that exists but cannot be read (a folder, no permission).
    static AssetError Unreadable(std::string file, std::string_view reason);
    // An asset name that would reach outside the asset folder.
    static AssetError BadName(std::string assetPath);

    std::string file;
    std::string field;     // full dotted name, e.g. "powerUpData[2].duration"; empty for whole-file errors
    std::string value;     // the value as JSON text, or "missing"
    std::string expected;  // e.g. "a number from 5 to 40"

private:
    AssetError(std::string message, std::string file, std::string field, std::string value, std::string expected);
};

} // namespace Engine
