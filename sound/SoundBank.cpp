#include "sound/SoundBank.h"

#include <mutex>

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
// The bank rendered last, under the texts of the two assets it came from. Start-up checks every asset
// by loading it and the sound manager loads the same bank moments later; the clips are immutable, so
// the second load shares them instead of rendering every sound again.
struct RenderedBank {
    std::mutex mutex;
    std::string key;
    SoundBank bank;
};

RenderedBank& LastRendered() {
    static RenderedBank rendered;
    return rendered;
}

// What the rendered clips depend on: the two files, named and read whole (empty when one cannot be read,
// which the render then reports).
std::string SourceKey(const std::string& effectsAsset, const std::string& musicAsset) {
    try {
        std::string key = Engine::Assets::PathOf(effectsAsset).string();
        key += '\n' + Engine::Assets::LoadText(effectsAsset + ".json");
        key += '\n' + Engine::Assets::PathOf(musicAsset).string();
        key += '\n' + Engine::Assets::LoadText(musicAsset + ".json");
        return key;
    } catch (const std::exception&) {
        return {};
    }
}
} // namespace

SoundBank SoundBank::Load(const std::vector<std::string>& effectNames, const std::vector<std::string>& songNames,
                          const std::string& effectsAsset, const std::string& musicAsset) {
    const std::string key = SourceKey(effectsAsset, musicAsset);
    RenderedBank& last = LastRendered();
    std::unique_lock lock(last.mutex);
    if (key.empty() || key != last.key) {
        lock.unlock();
        SoundBank rendered = Render(effectsAsset, musicAsset);
        lock.lock();
        last.bank = std::move(rendered);
        last.key = key;
    }
    SoundBank bank = last.bank;
    lock.unlock();
    Require(bank._effects, effectNames, effectsAsset, "effects");
    Require(bank._songs, songNames, musicAsset, "songs");
    return bank;
}

SoundBank SoundBank::Render(const std::string& effectsAsset, const std::string& musicAsset) {
    SoundBank bank;
    for (auto& [name, clip] : Engine::EffectSynth::LoadAsset(effectsAsset)) bank._effects.emplace(name, clip);
    for (auto& [name, clip] : Engine::MusicSequencer::LoadAsset(musicAsset)) bank._songs.emplace(name, clip);
    bank._musicFile = Engine::Assets::PathOf(musicAsset).string();
    return bank;
}

SoundBank::Clip SoundBank::Effect(std::string_view name) const { return Lookup(_effects, name); }

SoundBank::Clip SoundBank::Song(std::string_view name) const { return Lookup(_songs, name); }

} // namespace Scrumble::Game
