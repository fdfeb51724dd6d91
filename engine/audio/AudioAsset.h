#pragma once
// ---------------------------------------------------------------------------
// AudioAsset: reads one section of a sound asset ("effects", "songs") as a
// set of named clips. Every entry of the section is one clip, rendered by
// the caller's synthesiser; entries whose names start with "_" are notes for
// the designers and are skipped. A malformed asset throws AssetError naming
// the file and the field.
// ---------------------------------------------------------------------------
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioClip.h"

namespace Engine {

class AssetReader;

class AudioAsset {
public:
    using Clips = std::unordered_map<std::string, std::shared_ptr<const AudioClip>>;
    using Render = std::function<std::shared_ptr<const AudioClip>(const std::string& name, const AssetReader& entry)>;

    static Clips RenderSection(const std::string& assetPath, const char* section, const Render& render);
};

} // namespace Engine
