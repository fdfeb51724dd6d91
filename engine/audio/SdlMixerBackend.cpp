/*
 * Passes stereo frames from the thread that calls Advance to SDL's audio thread through a ring
 * buffer. _written and _read only ever grow, and each is stored by one side alone; their
 * difference is the number of frames waiting. Each release store pairs with the other side's
 * acquire load, so a slot is filled before it is read and read before it is reused. Open acquires
 * the subsystem, the device and the hook in that order, and Close gives them back in reverse.
 */
#include "engine/audio/SdlMixerBackend.h"

#include <algorithm>
#include <cstring>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/Log.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

namespace Engine {

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No audio device (") + SDL_GetError() + "): the game plays on without sound");
        return nullptr;
    }
    if (Mix_OpenAudio(AudioClip::kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning(std::string("No audio device (") + Mix_GetError() + "): the game plays on without sound");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // Samples are copied to the device unconverted, so any other rate, channel count or format
    // would play wrongly.
    if (!Mix_QuerySpec(&rate, &format, &channels) || rate != AudioClip::kSampleRate || channels != 2 ||
        format != AUDIO_S16SYS) {
        Log::Warning("The audio device does not take 16-bit stereo at 44.1 kHz: the game plays on without sound");
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlMixerBackend> backend(new SdlMixerBackend());
    backend->_open = true;
    // The hook keeps a raw pointer, so the object must live until Close removes it.
    Mix_HookMusic(&SdlMixerBackend::Feed, backend.get());
    Log::Info(std::string("Audio on ") + (SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?"));
    return backend;
}

SdlMixerBackend::SdlMixerBackend()
    : _queue(static_cast<std::size_t>(kQueueFrames) * 2, 0), _chunk(static_cast<std::size_t>(kChunkFrames) * 2, 0) {}

SdlMixerBackend::~SdlMixerBackend() { Close(); }

void SdlMixerBackend::Close() {
    // Repeated calls are expected: AudioSystem closes at world shutdown and again in its
    // destructor.
    if (!_open) return;
    _open = false;
    Mix_HookMusic(nullptr, nullptr); // waits for a running callback under SDL's audio lock
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerBackend::Advance(AudioMixer& mixer, float /*seconds*/) {
    // The device's pace, not the frame's, decides how much to mix: keep the queue topped up.
    const std::uint64_t written = _written.load(std::memory_order_relaxed);
    const std::uint64_t read = _read.load(std::memory_order_acquire);
    // With 1500 frames waiting, 548 are missing and take one short chunk; an empty queue takes two
    // full ones. The target is far below kQueueFrames, so unread frames are not overwritten.
    std::int64_t missing = kAheadFrames - static_cast<std::int64_t>(written - read);
    std::uint64_t at = written;
    while (missing > 0) {
        const int n = static_cast<int>(std::min<std::int64_t>(missing, kChunkFrames));
        mixer.Mix(_chunk.data(), n);
        for (int i = 0; i < n; ++i) {
            // The mask is a modulo only because kQueueFrames is a power of two: frame 16385 goes
            // to slot 1.
            const std::size_t slot = static_cast<std::size_t>((at + static_cast<std::uint64_t>(i)) & (kQueueFrames - 1));
            _queue[slot * 2] = _chunk[static_cast<std::size_t>(i) * 2];
            _queue[slot * 2 + 1] = _chunk[static_cast<std::size_t>(i) * 2 + 1];
        }
        at += static_cast<std::uint64_t>(n);
        missing -= n;
    }
    _written.store(at, std::memory_order_release);
}

void SdlMixerBackend::CopyOut(std::int16_t* out, int frames) {
    const std::uint64_t read = _read.load(std::memory_order_relaxed);
    const std::uint64_t written = _written.load(std::memory_order_acquire);
    const int available = static_cast<int>(std::min<std::uint64_t>(written - read, static_cast<std::uint64_t>(frames)));
    for (int i = 0; i < available; ++i) {
        const std::size_t slot = static_cast<std::size_t>((read + static_cast<std::uint64_t>(i)) & (kQueueFrames - 1));
        out[i * 2] = _queue[slot * 2];
        out[i * 2 + 1] = _queue[slot * 2 + 1];
    }
    // A stereo frame is 4 bytes. The silent frames are not added to _read, so late sound is
    // delayed rather than skipped.
    if (available < frames) std::memset(out + available * 2, 0, static_cast<std::size_t>(frames - available) * 4);
    _read.store(read + static_cast<std::uint64_t>(available), std::memory_order_release);
}

void SdlMixerBackend::Feed(void* self, std::uint8_t* stream, int bytes) {
    static_cast<SdlMixerBackend*>(self)->CopyOut(reinterpret_cast<std::int16_t*>(stream), bytes / 4);
}

} // namespace Engine
