/*
 * Turns elapsed time into a whole number of frames, then mixes and writes them in blocks of at
 * most 4096, so a long step reuses one buffer.
 */
#include "engine/audio/WavAudioBackend.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"

namespace Engine {

WavAudioBackend::WavAudioBackend(const std::filesystem::path& path)
    : _writer(path), _chunk(static_cast<std::size_t>(kChunkFrames) * 2) {}

void WavAudioBackend::Advance(AudioMixer& mixer, float seconds) {
    int frames = _frames.FramesFor(seconds);
    while (frames > 0) {
        const int n = std::min(frames, kChunkFrames);
        mixer.Mix(_chunk.data(), n);
        _writer.Write(_chunk.data(), n);
        frames -= n;
    }
}

} // namespace Engine
