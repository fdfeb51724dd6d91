#pragma once
// ---------------------------------------------------------------------------
// AudioMixer: a fixed set of voices mixed into 16-bit stereo at 44.1 kHz.
//
// A voice plays one clip (mono or stereo) at a gain, a pan and a playback
// rate, once or looping, in a volume group and with a priority. The voice
// set is fixed at construction: when every voice is busy a new sound takes
// the voice of the lowest priority that is not above its own (the oldest
// among equals), or is dropped; a sound never cuts off a more important one.
//
// Groups carry the settings' switches (gain 0 silences a group at once) and
// music has a duck gain on top (the results jingle, the pause). World voices
// stop where they are while the world is paused and go on when it resumes.
// Gains change smoothly over one block (about 12 ms), and a stopped voice
// fades out over one, so nothing clicks.
//
// Everything runs on the thread that owns the mixer (the main thread). Mixing
// and skipping reuse buffers made at construction: a steady frame allocates
// nothing.
// ---------------------------------------------------------------------------
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioGroup.h"

namespace Engine {

struct VoiceHandle {
    int slot = -1;
    std::uint32_t generation = 0;
    bool Valid() const { return slot >= 0; }
};

struct VoiceParams {
    AudioGroup group = AudioGroup::Effects;
    int priority = 0;     // higher wins a voice when all are busy
    float gain = 1.f;
    float pan = 0.f;      // −1 left … +1 right (mono clips)
    float rate = 1.f;     // playback speed; pitch follows
    bool loop = false;
    bool world = false;   // paused with the world
};

class AudioMixer {
public:
    static constexpr int kBlockFrames = 512;

    explicit AudioMixer(int voiceCap = 24);

    // Starts a clip; an invalid handle when the clip is empty or no voice could be had.
    VoiceHandle Play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params);
    void Stop(VoiceHandle voice);
    bool IsPlaying(VoiceHandle voice) const;
    void SetGain(VoiceHandle voice, float gain);
    void SetPan(VoiceHandle voice, float pan);
    void SetRate(VoiceHandle voice, float rate);
    void StopAll();

    void SetGroupGain(AudioGroup group, float gain);
    float GroupGain(AudioGroup group) const { return _groupGain[static_cast<int>(group)]; }
    // Extra gain on the music group (1 = none), for ducking and the pause.
    void SetMusicDuck(float gain) { _musicDuck = gain; }
    void SetWorldPaused(bool paused);
    bool WorldPaused() const { return _worldPaused; }

    // Mixes the next frames into interleaved stereo.
    void Mix(std::int16_t* out, int frames);
    // Lets the voices run on by frames without producing sound (the null backend).
    void Skip(int frames);

    int VoiceCap() const { return static_cast<int>(_voices.size()); }
    int ActiveVoices() const;

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        VoiceParams params;
        double position = 0.0;
        float left = 0.f;  // gains reached at the end of the last block
        float right = 0.f;
        bool active = false;
        bool fresh = true; // first block: start at the target gain, no ramp
        bool stopping = false; // fades out over its last block, then frees the voice
        std::uint32_t generation = 0;
        std::uint64_t order = 0;
    };

    Voice* Find(VoiceHandle voice);
    const Voice* Find(VoiceHandle voice) const;
    int FreeOrStolenSlot(int priority) const;
    bool Runs(const Voice& voice) const { return voice.active && !(voice.params.world && _worldPaused); }
    void Free(Voice& voice);
    void TargetGains(const Voice& voice, float& left, float& right) const;
    void MixVoice(Voice& voice, float* block, int frames);
    void Advance(Voice& voice, int frames);

    std::vector<Voice> _voices;
    std::vector<float> _block; // kBlockFrames stereo frames
    std::array<float, kAudioGroupCount> _groupGain{1.f, 1.f, 1.f};
    float _musicDuck = 1.f;
    bool _worldPaused = false;
    std::uint64_t _nextOrder = 1;
};

} // namespace Engine
