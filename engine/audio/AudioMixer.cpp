/*
 * Mixes a fixed pool of voices into 16-bit stereo, block by block. Play claims a slot and returns
 * a handle; the setters and Stop reach the voice through Find and change only its state, which the
 * next Mix or Skip acts on. Mix adds the running voices into a shared float block and converts it
 * to integers, while Skip moves the same voices on without sound. A voice gives up its clip
 * through Free, when it ends, has faded out or is stopped before sounding.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
constexpr float kMasterGain = 0.9f;

// Equal-power pan: the sum of the squares of both sides stays 1.
void PanGains(float pan, float& left, float& right) {
    // Maps pan −1…1 to an angle of 0…π/2: pan 0 gives π/4, so both sides get about 0.707.
    const float angle = (std::clamp(pan, -1.f, 1.f) + 1.f) * 0.25f * 3.14159265f;
    left = std::cos(angle);
    right = std::sin(angle);
}
} // namespace

AudioMixer::AudioMixer(int voiceCap)
    : _voices(static_cast<std::size_t>(std::max(1, voiceCap))), _block(kBlockFrames * 2, 0.f) {}

VoiceHandle AudioMixer::Play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) {
    // MixVoice and TargetGains rely on this check: they need at least one frame, and treat
    // whatever isn't mono as stereo.
    if (!clip || clip->Frames() == 0 || clip->channels < 1 || clip->channels > 2) return {};
    const int slot = FreeOrStolenSlot(params.priority);
    if (slot < 0) return {};
    Voice& voice = _voices[static_cast<std::size_t>(slot)];
    voice.clip = std::move(clip);
    voice.params = params;
    voice.position = 0.0;
    voice.active = true;
    voice.fresh = true;
    voice.stopping = false;
    voice.order = _nextOrder++;
    // Raising the generation makes handles to the slot's earlier sound stale, so their owners
    // can't stop or alter the new one.
    ++voice.generation;
    return {slot, voice.generation};
}

// Returns the first idle or fading slot, else the one to steal, or −1 when all voices outrank the
// request. With priorities 2, 1, 1 and orders 5, 7, 6, a request of priority 1 skips slot 0,
// considers slot 1, then settles on slot 2 as the older.
int AudioMixer::FreeOrStolenSlot(int priority) const {
    int best = -1;
    for (std::size_t i = 0; i < _voices.size(); ++i) {
        const Voice& v = _voices[i];
        if (!v.active || v.stopping) return static_cast<int>(i);
        if (v.params.priority > priority) continue;
        if (best < 0) {
            best = static_cast<int>(i);
            continue;
        }
        const Voice& b = _voices[static_cast<std::size_t>(best)];
        if (v.params.priority < b.params.priority || (v.params.priority == b.params.priority && v.order < b.order))
            best = static_cast<int>(i);
    }
    return best;
}

AudioMixer::Voice* AudioMixer::Find(VoiceHandle voice) {
    if (voice.slot < 0 || voice.slot >= static_cast<int>(_voices.size())) return nullptr;
    Voice& v = _voices[static_cast<std::size_t>(voice.slot)];
    // A fading voice is already out of reach: its handle reads as not playing, and a second Stop
    // does nothing.
    return v.active && !v.stopping && v.generation == voice.generation ? &v : nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceHandle voice) const {
    return const_cast<AudioMixer*>(this)->Find(voice);
}

void AudioMixer::Stop(VoiceHandle voice) {
    if (Voice* v = Find(voice)) {
        // A voice that never sounded (or sits paused) has nothing to fade.
        if (v->fresh || !Runs(*v)) Free(*v);
        else v->stopping = true;
    }
}

void AudioMixer::Free(Voice& voice) {
    voice.active = false;
    voice.stopping = false;
    voice.clip.reset();
}

bool AudioMixer::IsPlaying(VoiceHandle voice) const { return Find(voice) != nullptr; }

void AudioMixer::SetGain(VoiceHandle voice, float gain) {
    if (Voice* v = Find(voice)) v->params.gain = std::max(0.f, gain);
}

void AudioMixer::SetPan(VoiceHandle voice, float pan) {
    if (Voice* v = Find(voice)) v->params.pan = std::clamp(pan, -1.f, 1.f);
}

void AudioMixer::SetRate(VoiceHandle voice, float rate) {
    if (Voice* v = Find(voice)) v->params.rate = std::clamp(rate, 0.05f, 8.f);
}

void AudioMixer::StopAll() {
    for (Voice& v : _voices) Free(v);
}

void AudioMixer::SetGroupGain(AudioGroup group, float gain) {
    _groupGain[static_cast<int>(group)] = std::clamp(gain, 0.f, 4.f);
}

void AudioMixer::SetWorldPaused(bool paused) {
    // Without this return, repeating the current state would zero the gains and make sounding
    // world voices ramp up from silence again.
    if (paused == _worldPaused) return;
    _worldPaused = paused;
    // Paused world voices come back from silence, so resuming never clicks.
    for (Voice& v : _voices)
        if (v.params.world) v.left = v.right = 0.f;
}

int AudioMixer::ActiveVoices() const {
    return static_cast<int>(
        std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.active && !v.stopping; }));
}

void AudioMixer::TargetGains(const Voice& voice, float& left, float& right) const {
    float gain = voice.params.gain * _groupGain[static_cast<int>(voice.params.group)];
    if (voice.params.group == AudioGroup::Music) gain *= _musicDuck;
    // Pan applies to mono clips only; a stereo clip keeps its own balance.
    if (voice.clip->channels == 1) {
        PanGains(voice.params.pan, left, right);
    } else {
        left = right = 1.f;
    }
    left *= gain;
    right *= gain;
}

void AudioMixer::MixVoice(Voice& voice, float* block, int frames) {
    float targetLeft = 0.f, targetRight = 0.f;
    // A stopping voice keeps targets of zero, so the ordinary gain ramp becomes its fade-out.
    if (!voice.stopping) TargetGains(voice, targetLeft, targetRight);
    if (voice.fresh) {
        voice.left = targetLeft;
        voice.right = targetRight;
        voice.fresh = false;
    }
    const AudioClip& clip = *voice.clip;
    const float* data = clip.samples.data();
    const auto length = static_cast<double>(clip.Frames());
    const double rate = voice.params.rate;
    const bool stereo = clip.channels == 2;
    const float stepLeft = (targetLeft - voice.left) / static_cast<float>(frames);
    const float stepRight = (targetRight - voice.right) / static_cast<float>(frames);
    float gl = voice.left, gr = voice.right;
    double pos = voice.position;
    // Can't wrap below zero, since Play refuses empty clips.
    const auto last = static_cast<std::size_t>(length) - 1;
    for (int i = 0; i < frames; ++i) {
        if (pos >= length) {
            if (!voice.params.loop) {
                voice.active = false;
                break;
            }
            // fmod keeps the fraction, so a loop holds its pitch across the seam: 1000.5 in a clip
            // of 1000 frames becomes 0.5.
            pos = std::fmod(pos, length);
        }
        const auto index = static_cast<std::size_t>(pos);
        const float t = static_cast<float>(pos - static_cast<double>(index));
        // The sample after the last is the first again for a loop, silence otherwise.
        const std::size_t next = index < last ? index + 1 : 0;
        const bool hasNext = index < last || voice.params.loop;
        gl += stepLeft;
        gr += stepRight;
        if (stereo) {
            const float l0 = data[index * 2], r0 = data[index * 2 + 1];
            const float l1 = hasNext ? data[next * 2] : 0.f, r1 = hasNext ? data[next * 2 + 1] : 0.f;
            block[i * 2] += (l0 + (l1 - l0) * t) * gl;
            block[i * 2 + 1] += (r0 + (r1 - r0) * t) * gr;
        } else {
            const float s0 = data[index];
            const float s1 = hasNext ? data[next] : 0.f;
            const float s = s0 + (s1 - s0) * t;
            block[i * 2] += s * gl;
            block[i * 2 + 1] += s * gr;
        }
        pos += rate;
    }
    voice.position = pos;
    // Stores the exact targets rather than gl and gr, so rounding in the ramp doesn't build up
    // from block to block.
    voice.left = targetLeft;
    voice.right = targetRight;
    // Comes last because Free drops the clip reference, and data may point into samples that go
    // with it.
    if (!voice.active || voice.stopping) Free(voice);
}

// Moves a voice as MixVoice would, but in one step. In a clip of 1000 frames, position 900 at rate
// 1.5 over 200 frames gives 1200: a loop wraps to 200, a one-shot is freed.
void AudioMixer::Advance(Voice& voice, int frames) {
    const auto length = static_cast<double>(voice.clip->Frames());
    voice.position += voice.params.rate * frames;
    voice.fresh = false;
    if (voice.stopping) {
        Free(voice);
    } else if (voice.position >= length) {
        if (voice.params.loop) voice.position = std::fmod(voice.position, length);
        else Free(voice);
    }
}

void AudioMixer::Mix(std::int16_t* out, int frames) {
    while (frames > 0) {
        // A request of 735 frames is mixed as 512 and then 223; gain ramps span each piece, so
        // they are shorter in the second.
        const int n = std::min(frames, kBlockFrames);
        float* block = _block.data();
        std::fill(block, block + n * 2, 0.f);
        for (Voice& voice : _voices)
            if (Runs(voice)) MixVoice(voice, block, n);
        for (int i = 0; i < n * 2; ++i) {
            // Voices may add up beyond full scale, so the sum is clamped before conversion: 1.2
            // becomes 1.08, then 1, and is written as 32767.
            const float s = std::clamp(block[i] * kMasterGain, -1.f, 1.f);
            out[i] = static_cast<std::int16_t>(std::lrint(s * 32767.f));
        }
        out += n * 2;
        frames -= n;
    }
}

void AudioMixer::Skip(int frames) {
    if (frames <= 0) return;
    for (Voice& voice : _voices)
        if (Runs(voice)) Advance(voice, frames);
}

} // namespace Engine
