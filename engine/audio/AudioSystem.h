#pragma once
// ---------------------------------------------------------------------------
// AudioSystem: the world's sound, a world system like rendering.
//
// It owns the mixer (voices, groups, pause, ducking) and one backend that
// takes the mix: the null backend until someone installs another (headless
// runs open no audio at all), a WAV file for --audio-out, or the SDL2_mixer
// device in a window. Once per frame, in the render phase, the backend gets
// the frame's real length and mixes that much (a file) or keeps its device
// fed. World sounds are placed relative to a listener (the camera): they pan
// by side and fade with distance between `nearDistance` and `farDistance`.
// ---------------------------------------------------------------------------
#include <memory>

#include <glm/vec3.hpp>

#include "engine/WorldSystem.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"

namespace Engine {

class AudioSystem final : public WorldSystem {
public:
    AudioSystem();
    ~AudioSystem() override;

    // Closes the current backend and takes this one (null: the null backend).
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& Backend() { return *_backend; }
    AudioMixer& Mixer() { return _mixer; }

    // Where world sounds are heard from: the listener's position and its right-hand direction.
    void SetListener(const glm::vec3& position, const glm::vec3& right);
    float nearDistance = 12.f; // full loudness up to here
    float farDistance = 70.f;  // silent from here on

    struct Placement {
        float gain = 1.f;
        float pan = 0.f;
    };
    // How loud and on which side a sound at this world position is heard.
    Placement Place(const glm::vec3& position) const;
    // Plays a world sound at a position (params.gain is scaled by the distance, pan set by side).
    VoiceHandle PlayAt(std::shared_ptr<const AudioClip> clip, VoiceParams params, const glm::vec3& position);
    // Moves a playing world sound, with its own gain before the distance.
    void MoveVoice(VoiceHandle voice, const glm::vec3& position, float gain);

    void OnRender() override;
    void OnWorldShutdown() override;

private:
    AudioMixer _mixer;
    std::unique_ptr<AudioBackend> _backend;
    glm::vec3 _listener{0.f};
    glm::vec3 _right{1.f, 0.f, 0.f};
};

} // namespace Engine
