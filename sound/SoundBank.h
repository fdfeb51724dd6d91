#pragma once
// ---------------------------------------------------------------------------
// SoundBank: the game's sounds, rendered once at load from their data —
// the effects of "Audio/Effects" and the songs of "Audio/Music" — and looked
// up by name. Every name the soundscape plays is checked at load, so a
// missing effect or a level naming an unknown song stops start-up with the
// file and the field named, like every other asset.
// ---------------------------------------------------------------------------
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace Scrumble::Game {

class SoundBank {
public:
    using Clip = std::shared_ptr<const Engine::AudioClip>;

    // Renders both assets, or shares the clips of the last bank rendered from the same two files;
    // throws Engine::AssetError on a malformed or missing field.
    static SoundBank Load(const std::vector<std::string>& effectNames, const std::vector<std::string>& songNames,
                          const std::string& effectsAsset = "Audio/Effects", const std::string& musicAsset = "Audio/Music");

    // The clip of an effect or song checked at load (null for any other name).
    Clip Effect(std::string_view name) const;
    Clip Song(std::string_view name) const;
    bool HasSong(std::string_view name) const { return Song(name) != nullptr; }
    const std::string& MusicFile() const { return _musicFile; }

private:
    static SoundBank Render(const std::string& effectsAsset, const std::string& musicAsset);

    // Looked up by a view of the name, so a frame that plays a sound builds no string.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const noexcept { return std::hash<std::string_view>{}(name); }
    };
    using ClipMap = std::unordered_map<std::string, Clip, NameHash, std::equal_to<>>;

    ClipMap _effects;
    ClipMap _songs;
    std::string _musicFile;
};

} // namespace Scrumble::Game
