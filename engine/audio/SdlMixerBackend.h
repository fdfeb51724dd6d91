#pragma once
// ---------------------------------------------------------------------------
// SdlMixerBackend: the sound card, opened through SDL2_mixer.
//
// SDL2_mixer opens the device and calls us from its audio thread for every
// buffer it plays (its music hook); the sound itself is made by our own
// mixer on the main thread, so what a device plays is exactly what a WAV of
// the same run holds, with the same voice cap, groups and ducking. The main
// thread keeps a lock-free queue about 46 ms ahead of the device; the audio
// thread only copies out of it (silence if a frame ever came too late), so
// neither thread ever waits for the other.
//
// Open returns null after one log line when there is no device; the game then
// plays on silently with the null backend.
// ---------------------------------------------------------------------------
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace Engine {

class SdlMixerBackend final : public AudioBackend {
public:
    static std::unique_ptr<SdlMixerBackend> Open();
    ~SdlMixerBackend() override;

    void Advance(AudioMixer& mixer, float seconds) override;
    void Close() override;
    std::string Name() const override { return "sdl2-mixer"; }

private:
    SdlMixerBackend();
    static void Feed(void* self, std::uint8_t* stream, int bytes);
    void CopyOut(std::int16_t* out, int frames);

    static constexpr int kQueueFrames = 16384; // a power of two
    static constexpr int kAheadFrames = 2048;  // how far the main thread keeps ahead of the device
    static constexpr int kChunkFrames = 1024;
    std::vector<std::int16_t> _queue;          // kQueueFrames stereo frames
    std::vector<std::int16_t> _chunk;
    std::atomic<std::uint64_t> _written{0};    // frames the main thread has queued
    std::atomic<std::uint64_t> _read{0};       // frames the device has taken
    bool _open = false;
};

} // namespace Engine
