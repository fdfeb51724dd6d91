#pragma once
// ---------------------------------------------------------------------------
// SoundManager: the game's soundscape. It listens and never drives: the hub's
// gameplay events and sound cues (SoundCue) start one-shot sounds at the
// place they happened; each frame it follows the karts (engine hum whose
// pitch follows speed, loud for the player's kart and quiet for the others;
// skid while the drift smoke shows), keeps the water lapping around the
// arena from a match's set-up to its end (the menus stay quiet without music), plays
// the menu theme or the level's match theme (hurrying in the last tiles),
// and places the listener at the main camera.
//
// Settings: the sound toggle silences effects and interface sounds, the music
// toggle the music, checked every frame so a change is heard at once. Pause
// (the pause panel's stopped time, or the window minimised or out of focus)
// stops world sounds where they are and lowers the music; the win and lose
// jingles duck the music while they play.
//
// Everything is rendered at Awake (SoundBank); a frame only starts, moves and
// stops voices in the engine's fixed voice set, so it allocates nothing.
// ---------------------------------------------------------------------------
#include <array>
#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "core/SoundCue.h"
#include "engine/Component.h"
#include "engine/EngineForward.h"
#include "engine/audio/AudioMixer.h"
#include "sound/SoundBank.h"

namespace Scrumble::Game {

class LevelProgression;

class SoundManager : public Engine::Behaviour<SoundManager> {
public:
    static inline SoundManager* instance = nullptr;

    // The song of the menus; a level names its own in LevelProgression ("music").
    static constexpr const char* kMenuSong = "menuTheme";
    static constexpr const char* kDefaultMatchSong = "meadowTheme";

    // Reads and renders the sound assets (Audio/Effects, Audio/Music) and checks that every sound
    // the game plays, and every level's song, is there; throws Engine::AssetError on the first fault.
    static SoundBank LoadBank(const LevelProgression* progression);

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

    const SoundBank& Bank() const { return _bank; }
    // The song playing now (empty before the first).
    const std::string& CurrentSong() const { return _songName; }

private:
    struct KartVoices {
        const void* kart = nullptr; // the kart these voices follow (compared only)
        Engine::VoiceHandle hum;
        Engine::VoiceHandle skid;
        glm::vec3 position{0.f};
        bool seen = false;
    };
    static constexpr int kMaxKarts = 16;

    // Subscribes to the hub's events this soundscape follows, or unsubscribes.
    void Listen(bool on);
    void DoUpdate();
    void OnCue(const SoundCue& cue);
    void OnFall(std::int32_t kartId);
    void OnPush(std::int32_t kartId);
    void OnGetPowerUp(std::int32_t kartId);
    void OnSettingsChanged();
    void OnGoldUpdated(std::int32_t change);

    // Per-frame work (SoundManagerLoops.cpp).
    void FollowListener();
    void ApplySettings();
    void ApplyPause();
    void FollowKarts();
    void KeepAmbience();
    void PlaySong(const std::string& name);
    void StopKartVoices(KartVoices& voices);

    void PlayWorld(const char* effect, const glm::vec3& where, int priority, float gain = 1.f, float rate = 1.f);
    void PlayUi(const char* effect, int priority, float gain = 1.f, Engine::AudioGroup group = Engine::AudioGroup::Interface);
    glm::vec3 KartPosition(std::int32_t kartId) const;
    std::string LevelSong(std::int32_t level) const;
    Engine::AudioSystem& Audio() const;

    SoundBank _bank;
    std::array<KartVoices, kMaxKarts> _karts{};
    Engine::VoiceHandle _ambience;
    Engine::VoiceHandle _song;
    Engine::VoiceHandle _jingle;
    std::string _songName;
    float _songRate = 1.f;
    bool _appPaused = false;
    bool _unfocused = false;
    bool _paused = false;
    bool _matchSeen = false; // coin changes before the first match are the profile's start, not a reward
    bool _onArena = false;   // from a match's set-up to its end: the water laps around the arena
};

} // namespace Scrumble::Game
