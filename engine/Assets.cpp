/*
 * Maps asset names to files under one root folder and reads them as text or JSON. LoadJson goes
 * through LoadText, and both get their file from PathOf, which refuses a bad name before the disk
 * is touched. The root is shared by the whole process and read afresh at each lookup, so a new one
 * affects later loads only.
 */
#include "engine/Assets.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#ifndef SCRUMBLE_SOURCE_ASSETS
// Relative, so this fallback depends on the folder the program is started in.
#define SCRUMBLE_SOURCE_ASSETS "assets"
#endif

namespace Engine {

namespace {

std::filesystem::path& RootSlot()
{
    // Built on first use, so the root is ready even for a caller that runs during static
    // initialisation.
    static std::filesystem::path root = SCRUMBLE_SOURCE_ASSETS;
    return root;
}

bool StaysUnderRoot(std::string_view assetPath)
{
    // File functions of the system end a name at a NUL, so the name opened would differ from the
    // one checked.
    if (assetPath.empty() || assetPath.find('\0') != std::string_view::npos) return false;
    std::filesystem::path path{std::string(assetPath)};
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) return false;
    // Compares whole parts: "a..b" is accepted, while "Levels/../X" is refused although it would
    // stay inside.
    for (const auto& part : path)
        if (part == "..") return false;
    return true;
}

// The reason of a parse error without the library's "[json.exception...] parse error at ...:" lead.
std::string_view ParseReason(std::string_view what)
{
    std::size_t lead = what.find("parse error");
    if (lead == std::string_view::npos) return what;
    std::size_t colon = what.find(": ", lead);
    return colon == std::string_view::npos ? what : what.substr(colon + 2);
}

} // namespace

void Assets::SetRoot(std::filesystem::path root) { RootSlot() = std::move(root); }

std::filesystem::path Assets::Root() { return RootSlot(); }

std::filesystem::path Assets::PathOf(std::string_view assetPath, std::string_view ext)
{
    if (!StaysUnderRoot(assetPath)) throw AssetError::BadName(std::string(assetPath));
    std::string name(assetPath);
    name += ext;
    return RootSlot() / name;
}

std::string Assets::LoadText(std::string_view assetPathWithExt)
{
    const std::filesystem::path file = PathOf(assetPathWithExt, "");
    std::error_code ec;
    auto status = std::filesystem::status(file, ec);
    if (!std::filesystem::exists(status)) throw AssetError::MissingFile(file.string());
    if (std::filesystem::is_directory(status)) throw AssetError::Unreadable(file.string(), "it is a folder");
    // Binary mode keeps the bytes as stored, so the offset in a NotJson error matches the file.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AssetError::Unreadable(file.string(), std::strerror(errno));
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw AssetError::Unreadable(file.string(), "read error");
    return std::move(text).str();
}

nlohmann::ordered_json Assets::LoadJson(std::string_view assetPath)
{
    std::string name(assetPath);
    name += ".json";
    std::string text = LoadText(name);
    // parse_error derives from exception, so its handler has to come first.
    try {
        return nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::ordered_json::parse_error& e) {
        throw AssetError::NotJson(PathOf(assetPath).string(), e.byte, ParseReason(e.what()));
    } catch (const nlohmann::ordered_json::exception& e) {
        // Not a syntax error but a value the parser cannot hold, such as the number 1e400.
        throw AssetError::Unreadable(PathOf(assetPath).string(), std::string("not valid JSON: ") + e.what());
    }
}

// A folder or a failed query gives false, but a name that PathOf refuses still throws.
bool Assets::Exists(std::string_view assetPath, std::string_view ext)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(PathOf(assetPath, ext), ec);
}

} // namespace Engine
