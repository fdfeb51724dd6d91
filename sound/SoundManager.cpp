/*
 * Answers single events with one-shot sounds and sets the state that the per-frame loops read.
 * Awake has to fill the bank before an event looks up a clip, because a name that was not loaded
 * gives null. Events arrive through Listen's subscriptions, pass through OnCue or a small handler,
 * and end in PlayWorld for a sound with a place or PlayUi for one without. The match cues also set
 * _onArena and _songRate for the loops, and keep the _jingle handle that ApplyPause watches.
 */
#include "sound/SoundManager.h"

#include <algorithm>
#include <cmath>

#include "core/EventsManager.h"
#include "core/GameTick.h"
#include "core/GameInfoManager.h"
#include "core/Structs.h"
#include "engine/AssetError.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/audio/AudioSystem.h"
#include "karts/BunzoController.h"
#include "sound/SoundPriorities.h"

namespace Scrumble::Game {

namespace {
using Kind = SoundCue::Kind;

// A name handed to PlayWorld or PlayUi must stand in this list, because LoadBank passes it on to
// be checked at load; one left out would only show as a null clip when it is played.
const std::vector<std::string>& EffectNames() {
    static const std::vector<std::string> names{
        "engineHum", "skid", "shove", "shoveGiant", "fall", "splash", "respawn", "tileShake", "tileDrop",
        "water", "boxPickup", "boxRespawn", "boost", "giantGrow", "jump", "projectileFire", "projectileHit",
        "trampolineDrop", "trampolineBounce", "countBeep", "countGo", "winJingle", "loseJingle", "coins",
        "buttonPress", "toggle", "pageOpen", "pause", "resume", "tutorialHint"};
    return names;
}

// The type comes from the cue as a raw integer. A value outside the five cases gives null, and
// OnCue then plays nothing.
const char* PowerUpEffect(std::int32_t type) {
    switch (static_cast<Structs::PowerUpType>(type)) {
    case Structs::PowerUpType::SpeedBoost: return "boost";
    case Structs::PowerUpType::Giant: return "giantGrow";
    case Structs::PowerUpType::Jump: return "jump";
    case Structs::PowerUpType::Projectile: return "projectileFire";
    case Structs::PowerUpType::Trampoline: return "trampolineDrop";
    default: return nullptr;
    }
}
} // namespace

// Load checks the effects and the two built-in songs; the loop then checks the levels' own songs
// against the rendered bank. A null progression skips that second check.
SoundBank SoundManager::LoadBank(const LevelProgression* progression) {
    std::vector<std::string> songs{kMenuSong, kDefaultMatchSong};
    SoundBank bank = SoundBank::Load(EffectNames(), songs);
    // Every level that names a song must name one that exists.
    if (progression) {
        const auto& levels = progression->levels;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const std::string& music = levels[i].music;
            // An empty name passes, because LevelSong replaces it with kDefaultMatchSong. Indices
            // count from zero, so a bad name in the third level is reported as "levels[2].music".
            if (!music.empty() && !bank.HasSong(music))
                throw Engine::AssetError(Engine::Assets::PathOf("LevelProgression").string(),
                                         "levels[" + std::to_string(i) + "].music", "\"" + music + "\"",
                                         "a song of " + bank.MusicFile());
        }
    }
    return bank;
}

void SoundManager::Awake() {
    // The first manager to wake keeps the instance; a later one leaves it alone but still loads
    // its own bank.
    if (!instance) instance = this;
    const GameInfoManager* info = GameInfoManager::instance;
    _bank = LoadBank(info ? &info->levelProgression : nullptr);
}

void SoundManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void SoundManager::Listen(bool on) {
    // What is heard follows the frame, not the play step: toggles, pause and the listener act at once.
    if (on) GameTick::Register(TickPhase::Sound, this, &SoundManager::DoUpdate);
    else GameTick::Unregister(TickPhase::Sound, this, &SoundManager::DoUpdate);
    // The same flag drives each subscription, so OnDisable undoes exactly what OnEnable did. A new
    // handler belongs here too, or it could be called on a disabled manager.
    EventsManager::OnSoundCue.SetSubscribed(on, this, &SoundManager::OnCue);
    EventsManager::OnPlayerFall.SetSubscribed(on, this, &SoundManager::OnFall);
    EventsManager::OnPlayerPush.SetSubscribed(on, this, &SoundManager::OnPush);
    EventsManager::OnPlayerGetPowerUp.SetSubscribed(on, this, &SoundManager::OnGetPowerUp);
    EventsManager::OnChangeSound.SetSubscribed(on, this, &SoundManager::OnSettingsChanged);
    EventsManager::OnGoldUpdated.SetSubscribed(on, this, &SoundManager::OnGoldUpdated);
}

void SoundManager::OnEnable() {
    Listen(true);
    if (_songName.empty()) PlaySong(kMenuSong);
}

void SoundManager::OnDisable() {
    Listen(false);
    // A silent soundscape leaves nothing running behind it.
    if (Engine::World::HasCurrent()) {
        // Audio() reaches the mixer through the world, so the voices are stopped only while a
        // world is current.
        Engine::AudioMixer& mixer = Audio().Mixer();
        for (KartVoices& voices : _karts) StopKartVoices(voices);
        mixer.Stop(_ambience);
        mixer.Stop(_song);
        mixer.Stop(_jingle);
    }
    // Cleared with or without a world, since OnEnable starts the menu theme only when this name is
    // empty.
    _songName.clear();
}

void SoundManager::OnApplicationPause(bool paused) { _appPaused = paused; }

void SoundManager::OnApplicationFocus(bool focused) { _unfocused = !focused; }

Engine::AudioSystem& SoundManager::Audio() const { return gameObject()->GetWorld().System<Engine::AudioSystem>(); }

void SoundManager::DoUpdate() {
    ApplySettings();
    ApplyPause();
    FollowListener();
    FollowKarts();
    KeepAmbience();
}

void SoundManager::PlayWorld(const char* effect, const glm::vec3& where, int priority, float gain, float rate) {
    Engine::VoiceParams params;
    params.group = Engine::AudioGroup::Effects;
    params.priority = priority;
    params.gain = gain;
    params.rate = rate;
    Audio().PlayAt(_bank.Effect(effect), params, where);
}

void SoundManager::PlayUi(const char* effect, int priority, float gain, Engine::AudioGroup group) {
    Engine::VoiceParams params;
    params.group = group;
    params.priority = priority;
    params.gain = gain;
    Audio().Mixer().Play(_bank.Effect(effect), params);
}

// An enabled kart gives its live position. For one no longer enabled, the slot still holds the
// place FollowKarts last saw it moving, because StopKartVoices leaves the position alone. An id
// outside 0 to 15 that matches no enabled kart gives the origin.
glm::vec3 SoundManager::KartPosition(std::int32_t kartId) const {
    for (const Bunzo::BunzoController* kart : Bunzo::BunzoController::Enabled())
        if (kart->bunzoData.BunzoId == kartId) return kart->transform().Position();
    if (kartId >= 0 && kartId < kMaxKarts) return _karts[static_cast<std::size_t>(kartId)].position;
    return glm::vec3(0.f);
}

void SoundManager::OnFall(std::int32_t kartId) {
    // Id 0 is the player, whose fall gets priority 50 against 40 for the others, so at the voice
    // cap it can take the voice of another kart's fall.
    PlayWorld("fall", KartPosition(kartId), kartId == 0 ? SoundPriority::kPlayer : SoundPriority::kImpact);
}

void SoundManager::OnPush(std::int32_t kartId) {
    PlayWorld("shove", KartPosition(kartId), kartId == 0 ? SoundPriority::kPlayer : SoundPriority::kImpact);
}

void SoundManager::OnGetPowerUp(std::int32_t kartId) {
    PlayWorld("boxPickup", KartPosition(kartId), kartId == 0 ? SoundPriority::kPlayer : SoundPriority::kPowerUp);
}

void SoundManager::OnSettingsChanged() {
    // The gains are set before the click is started, so switching the sound on lets its own click
    // be heard and switching it off mutes it, without waiting for the next frame.
    ApplySettings();
    PlayUi("toggle", SoundPriority::kInterface);
}

void SoundManager::OnGoldUpdated(std::int32_t change) {
    // Only gains ring: spending gives a negative change and stays silent.
    if (_matchSeen && change > 0) PlayUi("coins", SoundPriority::kInterface);
}

std::string SoundManager::LevelSong(std::int32_t level) const {
    const GameInfoManager* info = GameInfoManager::instance;
    if (info && level >= 0 && static_cast<std::size_t>(level) < info->levelProgression.levels.size()) {
        const std::string& music = info->levelProgression.levels[static_cast<std::size_t>(level)].music;
        if (!music.empty()) return music;
    }
    return kDefaultMatchSong;
}

void SoundManager::OnCue(const SoundCue& cue) {
    const glm::vec3& at = cue.position;
    // The meaning of cue.value depends on the kind: a kart id for Splash and GiantShove, a
    // power-up type for PowerUpStart, a level index for MatchSetUp, and nonzero for a win in
    // MatchOver.
    switch (cue.kind) {
    case Kind::Splash: PlayWorld("splash", at, cue.value == 0 ? SoundPriority::kPlayer : SoundPriority::kImpact); break;
    case Kind::Respawn: PlayWorld("respawn", at, SoundPriority::kImpact); break;
    case Kind::GiantShove: PlayWorld("shoveGiant", at, cue.value == 0 ? SoundPriority::kPlayer : SoundPriority::kImpact); break;
    case Kind::PowerUpStart:
        if (const char* effect = PowerUpEffect(cue.value)) PlayWorld(effect, at, SoundPriority::kPowerUp);
        break;
    case Kind::ProjectileHit: PlayWorld("projectileHit", at, SoundPriority::kImpact); break;
    case Kind::TrampolineBounce: PlayWorld("trampolineBounce", at, SoundPriority::kPowerUp); break;
    case Kind::BoxRespawn: PlayWorld("boxRespawn", at, SoundPriority::kTileShake, 0.6f); break;
    case Kind::TileShake: PlayWorld("tileShake", at, SoundPriority::kTileShake, 0.7f); break;
    case Kind::TileDrop: PlayWorld("tileDrop", at, SoundPriority::kTileDrop); break;
    case Kind::MatchSetUp:
        _matchSeen = true;
        _onArena = true;
        // Reset before PlaySong, which reads _songRate both for a new voice and for a song already
        // running; otherwise the hurried rate of the last match would carry over.
        _songRate = 1.f;
        Audio().Mixer().Stop(_jingle);
        PlaySong(LevelSong(cue.value));
        break;
    case Kind::MatchOver: {
        Engine::VoiceParams params;
        params.group = Engine::AudioGroup::Interface;
        params.priority = SoundPriority::kJingle;
        // The handle is kept so that ApplyPause can hold the menu theme, started just below, at
        // the duck level until the jingle ends.
        _jingle = Audio().Mixer().Play(_bank.Effect(cue.value ? "winJingle" : "loseJingle"), params);
        _onArena = false;
        _songRate = 1.f;
        PlaySong(kMenuSong);
        break;
    }
    case Kind::ReturnHome:
        _onArena = false;
        _songRate = 1.f;
        PlaySong(kMenuSong);
        break;
    case Kind::LastTiles:
        // The last ring hurries the music by a semitone, as arcade games do near the end.
        _songRate = 1.0594631f;
        // The running voice is sped up in place, so the song does not restart. The factor is the
        // twelfth root of two.
        Audio().Mixer().SetRate(_song, _songRate);
        break;
    case Kind::CountDown: PlayUi("countBeep", SoundPriority::kInterface); break;
    case Kind::Go: PlayUi("countGo", SoundPriority::kInterface); break;
    case Kind::ButtonPress: PlayUi("buttonPress", SoundPriority::kInterface); break;
    case Kind::PageOpen: PlayUi("pageOpen", SoundPriority::kInterface, 0.6f); break;
    case Kind::TutorialHint: PlayUi("tutorialHint", SoundPriority::kInterface); break;
    }
}

} // namespace Scrumble::Game
