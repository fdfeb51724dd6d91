#include "sound/SoundBank.h"

#include "engine/AssetError.h"
#include "engine/Assets.h"
#include "engine/audio/EffectSynth.h"
#include "engine/audio/MusicSequencer.h"

namespace Scrumble::Game {

namespace {
template <class Map>
void Require(const Map& map, const std::vector<std::string>& names, const std::string& asset, const char* group) {
    for (const std::string& name : names)
        if (!map.contains(name))
            throw Engine::AssetError(Engine::Assets::PathOf(asset).string(), std::string(group) + "." + name, "missing",
                                     "a sound the game plays");
}

template <class Map>
SoundBank::Clip Lookup(const Map& map, std::string_view name) {
    const auto found = map.find(name);
    return found == map.end() ? nullptr : found->second;
}
} // namespace

SoundBank SoundBank::Load(const std::vector<std::string>& effectNames, const std::vector<std::string>& songNames,
                          const std::string& effectsAsset, const std::string& musicAsset) {
    SoundBank bank;
    for (auto& [name, clip] : Engine::EffectSynth::LoadAsset(effectsAsset)) bank._effects.emplace(name, clip);
    for (auto& [name, clip] : Engine::MusicSequencer::LoadAsset(musicAsset)) bank._songs.emplace(name, clip);
    Require(bank._effects, effectNames, effectsAsset, "effects");
    Require(bank._songs, songNames, musicAsset, "songs");
    bank._musicFile = Engine::Assets::PathOf(musicAsset).string();
    return bank;
}

SoundBank::Clip SoundBank::Effect(std::string_view name) const { return Lookup(_effects, name); }

SoundBank::Clip SoundBank::Song(std::string_view name) const { return Lookup(_songs, name); }

} // namespace Scrumble::Game
