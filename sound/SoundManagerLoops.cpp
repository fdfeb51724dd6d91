// The continuous part of the soundscape: listener, settings, pause, the karts' loops, the
// water and the music.
#include "sound/SoundManager.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "core/GameInfoManager.h"
#include "core/GameManager.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/audio/AudioSystem.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "sound/SoundPriorities.h"
#include "karts/BunzoController.h"

namespace Scrumble::Game {

namespace {
// The other karts' hum has 40% of the player's gain, and FollowKarts halves the skid gain for
// them.
constexpr float kPlayerHumGain = 0.45f;
constexpr float kOtherHumGain = 0.18f;
constexpr float kSkidGain = 0.35f;
constexpr float kAmbienceGain = 0.25f;
constexpr float kPausedMusic = 0.35f; // the music under the pause panel
constexpr float kJingleDuck = 0.2f;   // the music under the results jingle
} // namespace

void SoundManager::ApplySettings() {
    const GameManager* manager = GameManager::instance;
    // Without a GameManager both toggles count as on. Muting sets the group gain to zero and stops
    // no voice, so a loop is not started again when its toggle comes back on.
    const bool soundOn = !manager || manager->isSoundOn;
    const bool musicOn = !manager || manager->isMusicOn;
    Engine::AudioMixer& mixer = Audio().Mixer();
    mixer.SetGroupGain(Engine::AudioGroup::Effects, soundOn ? 1.f : 0.f);
    mixer.SetGroupGain(Engine::AudioGroup::Interface, soundOn ? 1.f : 0.f);
    mixer.SetGroupGain(Engine::AudioGroup::Music, musicOn ? 1.f : 0.f);
}

void SoundManager::ApplyPause() {
    const GameManager* manager = GameManager::instance;
    const bool paused = (manager && manager->isPaused) || _appPaused || _unfocused;
    Engine::AudioMixer& mixer = Audio().Mixer();
    // Acts only when the combined state changes, so the pause or resume sound plays once. Losing
    // focus while the pause panel is already open changes nothing here.
    if (paused != _paused) {
        _paused = paused;
        mixer.SetWorldPaused(paused);
        PlayUi(paused ? "pause" : "resume", 60);
    }
    float duck = paused ? kPausedMusic : 1.f;
    // The lower level wins and the two are not multiplied: a jingle during a pause gives 0.2, not
    // 0.07. The duck is set again each frame, so the music rises once the jingle ends.
    if (mixer.IsPlaying(_jingle)) duck = std::min(duck, kJingleDuck);
    mixer.SetMusicDuck(duck);
}

void SoundManager::FollowListener() {
    const Engine::Camera* camera = gameObject()->GetWorld().System<Engine::RenderSystem>().MainCamera();
    // With no main camera the listener is left where it was last set.
    if (!camera) return;
    const Engine::Transform& t = camera->transform();
    Audio().SetListener(t.Position(), t.Right());
}

void SoundManager::StopKartVoices(KartVoices& voices) {
    if (!Engine::World::HasCurrent()) return;
    Engine::AudioMixer& mixer = Audio().Mixer();
    mixer.Stop(voices.hum);
    mixer.Stop(voices.skid);
    voices.hum = voices.skid = {};
    // A null kart marks the slot as free, so the sweep in FollowKarts skips it. The position stays
    // for KartPosition to fall back on.
    voices.kart = nullptr;
}

void SoundManager::FollowKarts() {
    Engine::AudioSystem& audio = Audio();
    Engine::AudioMixer& mixer = audio.Mixer();
    // Mark and sweep: the loop below marks the slots of karts that can move, and the last loop
    // silences the slots left unmarked, such as those of disabled karts.
    for (KartVoices& voices : _karts) voices.seen = false;
    const GameInfoManager* info = GameInfoManager::instance;
    // The floor of 1 keeps the speed ratio below from dividing by zero or by a tiny value.
    const float maxSpeed = info ? std::max(1.f, info->gameplayParams.maxSpeed) : 25.f;
    for (const Bunzo::BunzoController* kart : Bunzo::BunzoController::Enabled()) {
        const std::int32_t id = kart->bunzoData.BunzoId;
        if (id < 0 || id >= kMaxKarts || !kart->CanMove()) continue;
        KartVoices& voices = _karts[static_cast<std::size_t>(id)];
        // A new match can put another kart under the same id, so the old kart's voices are stopped
        // before the slot is taken over.
        if (voices.kart != kart) StopKartVoices(voices);
        voices.kart = kart;
        voices.seen = true;
        voices.position = kart->transform().Position();
        const bool player = id == 0;
        const float humGain = player ? kPlayerHumGain : kOtherHumGain;
        // Checked each frame, because a more important sound can take the voice at the cap; the
        // hum then starts again here.
        if (!mixer.IsPlaying(voices.hum)) {
            Engine::VoiceParams params;
            params.priority = player ? SoundPriority::kPlayerLoop : SoundPriority::kOtherHum;
            params.gain = humGain;
            params.loop = true;
            voices.hum = audio.PlayAt(_bank.Effect("engineHum"), params, voices.position);
        }
        // The hum's pitch follows the speed: idle at 0.7, an octave higher at full speed.
        const glm::vec3 velocity = kart->myRb ? kart->myRb->Velocity() : glm::vec3(0.f);
        // Height is left out, so a falling kart does not raise its pitch.
        const float speed = glm::length(glm::vec3(velocity.x, 0.f, velocity.z));
        // With a top speed of 25, a speed of 12.5 gives 1.05 and 25 gives 1.4. The clamp stops the
        // rise at 37.5, a rate of 1.75.
        mixer.SetRate(voices.hum, 0.7f + 0.7f * std::clamp(speed / maxSpeed, 0.f, 1.5f));
        audio.MoveVoice(voices.hum, voices.position, humGain);

        const bool skidding = kart->smoke && kart->smoke->IsPlaying() && kart->smoke->IsEmitting();
        if (skidding && !mixer.IsPlaying(voices.skid)) {
            Engine::VoiceParams params;
            params.priority = player ? SoundPriority::kPlayerLoop : SoundPriority::kSkid;
            params.gain = kSkidGain;
            params.loop = true;
            voices.skid = audio.PlayAt(_bank.Effect("skid"), params, voices.position);
        } else if (!skidding) {
            mixer.Stop(voices.skid);
            voices.skid = {};
        }
        if (skidding) audio.MoveVoice(voices.skid, voices.position, player ? kSkidGain : kSkidGain * 0.5f);
    }
    for (KartVoices& voices : _karts)
        if (!voices.seen && voices.kart) StopKartVoices(voices);
}

void SoundManager::KeepAmbience() {
    Engine::AudioMixer& mixer = Audio().Mixer();
    if (!_onArena) {
        mixer.Stop(_ambience);
        return;
    }
    if (mixer.IsPlaying(_ambience)) return;
    Engine::VoiceParams params;
    params.priority = SoundPriority::kAmbience;
    params.gain = kAmbienceGain;
    params.loop = true;
    // This voice has no position and goes straight to the mixer, so it is marked as a world sound
    // here for SetWorldPaused to hold it in a pause.
    params.world = true;
    _ambience = mixer.Play(_bank.Effect("water"), params);
}

void SoundManager::PlaySong(const std::string& name) {
    Engine::AudioMixer& mixer = Audio().Mixer();
    // Asking for the song already playing only updates its rate. ReturnHome after MatchOver
    // therefore lets the menu theme run on instead of starting it again.
    if (name == _songName && mixer.IsPlaying(_song)) {
        mixer.SetRate(_song, _songRate);
        return;
    }
    mixer.Stop(_song);
    Engine::VoiceParams params;
    params.group = Engine::AudioGroup::Music;
    params.priority = SoundPriority::kMusic;
    params.loop = true;
    params.rate = _songRate;
    _song = mixer.Play(_bank.Song(name), params);
    _songName = name;
}

} // namespace Scrumble::Game
