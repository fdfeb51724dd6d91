/*
 * Builds the text of asset failures and keeps its parts as fields. The public constructor formats
 * the message for a bad field itself, while the factories for whole-file failures compose their
 * own text and pass it to the private constructor. Both constructors send the text through OneLine
 * before it reaches the base class.
 */
#include "engine/AssetError.h"

#include <utility>

#include <fmt/format.h>

namespace Engine {

namespace {

// The promise is one line; a stray newline in a value or reason must not break it.
std::string OneLine(std::string text)
{
    // Each line-break character becomes one space, so the length is unchanged and "\r\n" leaves
    // two spaces.
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

} // namespace

// The base is built first, from the parameters, before the members take them over.
AssetError::AssetError(std::string file_, std::string field_, std::string value_, std::string expected_)
    : std::runtime_error(OneLine(fmt::format("{}: field '{}' = {}: expected {}", file_, field_, value_, expected_))),
      file(std::move(file_)), field(std::move(field_)), value(std::move(value_)), expected(std::move(expected_))
{
}

AssetError::AssetError(std::string message, std::string file_, std::string field_, std::string value_, std::string expected_)
    : std::runtime_error(OneLine(std::move(message))), file(std::move(file_)), field(std::move(field_)),
      value(std::move(value_)), expected(std::move(expected_))
{
}

AssetError AssetError::MissingFile(std::string file)
{
    // Formatted in its own statement because file is moved away in the next one. Function
    // arguments have no fixed order of evaluation, so formatting inside that call could read an
    // emptied string.
    std::string message = fmt::format("{}: missing asset file", file);
    return AssetError(std::move(message), std::move(file), "", "missing", "an asset file");
}

AssetError AssetError::NotJson(std::string file, std::size_t byte, std::string_view reason)
{
    std::string message = fmt::format("{}: not valid JSON at byte {}: {}", file, byte, reason);
    // The position is also kept in value, while field stays empty because no single field is at
    // fault.
    return AssetError(std::move(message), std::move(file), "", fmt::format("byte {}", byte), "valid JSON");
}

AssetError AssetError::Unreadable(std::string file, std::string_view reason)
{
    std::string message = fmt::format("{}: cannot read asset file: {}", file, reason);
    return AssetError(std::move(message), std::move(file), "", "", "a readable file");
}

AssetError AssetError::BadName(std::string assetPath)
{
    std::string message = fmt::format("{}: not an asset name: expected a relative path inside the asset folder, without '..'", assetPath);
    return AssetError(std::move(message), std::move(assetPath), "", "", "a relative path inside the asset folder");
}

} // namespace Engine
