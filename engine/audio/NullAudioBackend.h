#pragma once
// ---------------------------------------------------------------------------
// NullAudioBackend: no sound at all. The voices still run on at the frame's
// pace, so sounds end, loops keep their place and the voice cap behaves as
// with a device; nothing is mixed, so it costs next to nothing.
// ---------------------------------------------------------------------------
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/FrameCounter.h"

namespace Engine {

class NullAudioBackend final : public AudioBackend {
public:
    void Advance(AudioMixer& mixer, float seconds) override { mixer.Skip(_frames.FramesFor(seconds)); }
    std::string Name() const override { return "null"; }

private:
    FrameCounter _frames;
};

} // namespace Engine
