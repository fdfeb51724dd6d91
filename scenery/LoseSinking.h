#pragma once
// ---------------------------------------------------------------------------
// LoseSinking: the lose cinematic. Bunzo's kart tumbles off the last broken
// tiles into the sea with a splash, bobs, and sinks nose first, wheels
// still spinning, until only his ears are left and then nothing; a moment
// later the scene plays again. The rival that shoved him off hops about on
// the one tile still standing.
//
// The whole cycle is a pure function of the time since the set was shown
// (Pose), so it loops without drifting and can be checked frame by frame.
// The kart's parts take on the water's colour as they go under
// (ObjectWHeightToShader on each); a foam ring follows the kart on the
// water's surface while it is there.
// ---------------------------------------------------------------------------
#include "engine/Component.h"
#include "engine/EngineForward.h"

namespace Scrumble::Game {

class SceneryKart;

class LoseSinking : public Engine::Behaviour<LoseSinking> {
public:
    static constexpr float kFallEnd = 0.9f;    // seconds: the kart hits the water
    static constexpr float kBobEnd = 2.2f;     // ...has stopped bobbing and starts to sink
    static constexpr float kSinkEnd = 6.f;     // ...is gone
    static constexpr float kCycle = 7.5f;      // ...and the scene plays again

    // Where the sinking kart is at one moment of the cycle.
    struct Moment {
        float height = 0.f;   // of the kart's root above the water
        float pitch = 0.f;    // nose down positive, degrees
        float roll = 0.f;
        float yaw = 0.f;      // spin added to its heading
        float foam = 0.f;     // size of the foam ring, 0 when none
    };

    SceneryKart* kart = nullptr;            // Bunzo's kart
    SceneryKart* rival = nullptr;           // the kart that pushed him, optional
    Engine::ParticleSystem* splash = nullptr;
    Engine::ParticleSystem* bubbles = nullptr;
    Engine::Transform* foam = nullptr;      // rides the water over the kart
    float fallHeight = 7.f;                 // where the kart starts its fall, above the water
    float sinkDepth = 6.f;                  // how deep it goes

    Moment Pose(float seconds) const;
    // Shows the cycle `seconds` after the set was shown; effects start when their moment passes.
    void Play(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    // One frame of the cycle (the tick list's cinematics phase).
    void PlayOn();

    float _time = 0.f;
    float _lastCycleTime = -1.f;
};

} // namespace Scrumble::Game
