/*
 * Walks one section of a JSON asset, hands each entry's reader to the caller's render function and
 * gathers the returned clips by entry name.
 */
#include "engine/audio/AudioAsset.h"

#include "engine/AssetReader.h"
#include "engine/Assets.h"

namespace Engine {

AudioAsset::Clips AudioAsset::RenderSection(const std::string& assetPath, const char* section, const Render& render) {
    const nlohmann::ordered_json json = Assets::LoadJson(assetPath);
    const std::string file = Assets::PathOf(assetPath).string();
    const AssetReader reader(file, json);
    const AssetReader entries = reader.Object(section);
    Clips clips;
    for (const auto& [name, value] : entries.Json().items()) {
        if (name.starts_with("_")) continue; // notes for the designers
        // Whatever render returns is stored unchecked, so a null clip stays under its name.
        clips.emplace(name, render(name, entries.Object(name)));
    }
    return clips;
}

} // namespace Engine
