#pragma once
// ---------------------------------------------------------------------------
// WavAudioBackend: mixes exactly each frame's length of sound into a WAV
// file (--audio-out). Headless frames are 1/60 s each, so the file of a run
// is the same for the same seed, sample for sample: tests and benchmarks
// hear the game through it.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/FrameCounter.h"
#include "engine/audio/WavFileWriter.h"

namespace Engine {

class WavAudioBackend final : public AudioBackend {
public:
    // Throws std::runtime_error when the file cannot be created.
    explicit WavAudioBackend(const std::filesystem::path& path);
    void Advance(AudioMixer& mixer, float seconds) override;
    void Close() override { _writer.Close(); }
    std::string Name() const override { return "wav"; }
    std::uint64_t FramesWritten() const { return _writer.FramesWritten(); }

private:
    static constexpr int kChunkFrames = 4096;
    WavFileWriter _writer;
    FrameCounter _frames;
    std::vector<std::int16_t> _chunk;
};

} // namespace Engine
