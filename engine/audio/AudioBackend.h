#pragma once
// ---------------------------------------------------------------------------
// AudioBackend: where the mixed sound goes. The audio system hands the
// backend its mixer once per frame with the frame's real length; the backend
// decides how much to mix: a file writer mixes exactly the frame's length (so
// a headless run's file is the same for a seed), a device keeps its queue
// topped up, and the null backend only lets the voices run on.
// ---------------------------------------------------------------------------
#include <string>

namespace Engine {

class AudioMixer;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Called once per frame on the main thread.
    virtual void Advance(AudioMixer& mixer, float seconds) = 0;
    // Flushes and closes; called once before the backend is dropped.
    virtual void Close() {}
    virtual std::string Name() const = 0;
};

} // namespace Engine
