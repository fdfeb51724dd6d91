/*
 * Turns a sound's world position into a gain and a pan before the mixer sees it, and drives the
 * installed backend. Place reads the listener that SetListener stored, so a voice that is already
 * playing follows neither the listener nor its source until MoveVoice is called for it. OnRender
 * uses the backend unchecked, which holds because the constructor and SetBackend both fall back to
 * the null one.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/World.h"
#include "engine/audio/NullAudioBackend.h"

namespace Engine {

namespace {
constexpr float kMaxSidePan = 0.7f; // a sound fully to one side still reaches the other ear a little
}

AudioSystem::AudioSystem() : _backend(std::make_unique<NullAudioBackend>()) {}

AudioSystem::~AudioSystem() {
    if (_backend) _backend->Close();
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    if (_backend) _backend->Close();
    _backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

void AudioSystem::SetListener(const glm::vec3& position, const glm::vec3& right) {
    _listener = position;
    const float length = glm::length(right);
    // A direction too short to normalise is dropped and the previous one stays.
    if (length > 1e-4f) _right = right / length;
}

AudioSystem::Placement AudioSystem::Place(const glm::vec3& position) const {
    const glm::vec3 offset = position - _listener;
    const float distance = glm::length(offset);
    Placement placement;
    // Keeps the division valid when farDistance is not beyond nearDistance.
    const float span = std::max(1e-3f, farDistance - nearDistance);
    const float t = std::clamp((distance - nearDistance) / span, 0.f, 1.f);
    // Squared fade: with the defaults, distance 41 gives t = 0.5 and a gain of 0.25.
    placement.gain = (1.f - t) * (1.f - t);
    placement.pan = distance > 1e-3f ? std::clamp(glm::dot(offset / distance, _right), -1.f, 1.f) * kMaxSidePan : 0.f;
    return placement;
}

VoiceHandle AudioSystem::PlayAt(std::shared_ptr<const AudioClip> clip, VoiceParams params, const glm::vec3& position) {
    const Placement placement = Place(position);
    params.gain *= placement.gain;
    params.pan = placement.pan;
    params.world = true;
    return _mixer.Play(std::move(clip), params);
}

void AudioSystem::MoveVoice(VoiceHandle voice, const glm::vec3& position, float gain) {
    const Placement placement = Place(position);
    _mixer.SetGain(voice, gain * placement.gain);
    _mixer.SetPan(voice, placement.pan);
}

void AudioSystem::OnRender() { _backend->Advance(_mixer, World::Current().GetClock().UnscaledDeltaTime()); }

void AudioSystem::OnWorldShutdown() {
    _mixer.StopAll();
    _backend->Close();
}

} // namespace Engine
