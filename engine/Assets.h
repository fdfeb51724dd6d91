#pragma once
// ---------------------------------------------------------------------------
// Assets: tuning data, arena templates and other files under assets/, named
// by their path without extension.
//
// "GameplayParams" is <root>/GameplayParams.json, "Levels/Tutorial" is
// <root>/Levels/Tutorial.json. The root is the source tree's assets/ folder
// unless the app or a test sets another. Names must stay under the root: an
// absolute name or one with a ".." part is refused, so data can never make
// the game read an arbitrary file. Every failure is an AssetError naming the
// file. Set the root at start-up, before any thread loads assets.
// ---------------------------------------------------------------------------
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/AssetError.h"

namespace Engine {

class Assets {
public:
    static void SetRoot(std::filesystem::path root);
    // Defaults to SCRUMBLE_SOURCE_ASSETS, the source tree's assets/ folder.
    static std::filesystem::path Root();

    // The file of an asset name; throws AssetError for a name outside the root.
    static std::filesystem::path PathOf(std::string_view assetPath, std::string_view ext = ".json");
    // Reads and parses <name>.json, keeping member order.
    static nlohmann::ordered_json LoadJson(std::string_view assetPath);
    // Reads a file whose name carries its extension ("Fonts/Credits.txt").
    static std::string LoadText(std::string_view assetPathWithExt);
    static bool Exists(std::string_view assetPath, std::string_view ext = ".json");
};

} // namespace Engine
