#pragma once
// ---------------------------------------------------------------------------
// CinematicShot: how the cinematic camera looks at one cinematic set.
//
// Each set carries its own shot; while the set plays, its shot places the
// cinematic camera every frame: aimed at `focus` (a point in the set's
// frame) from `distance` away, looking down by `pitch` degrees from the
// heading `yaw`, with a slow sway of `yawSwing` degrees each way over
// `swingPeriod` seconds so the still scenery never looks frozen. Only one
// set is active at a time, so one shot drives the camera. The shot is
// applied as soon as it is enabled, so the first frame of a cinematic is
// already framed right. It works in the tick list's frame pass with the
// camera rig (TickPhase::Camera), after the set's own animation of the frame.
// ---------------------------------------------------------------------------
#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/EngineForward.h"

namespace Scrumble::Game {

class CinematicShot : public Engine::Behaviour<CinematicShot> {
public:
    struct Framing {
        glm::vec3 focus{0.f};     // looked at, in this object's frame
        float distance = 30.f;
        float pitch = 40.f;       // degrees below the horizon
        float yaw = 0.f;          // heading of the view, degrees (0 looks along +z)
        float yawSwing = 0.f;     // degrees each way
        float swingPeriod = 20.f; // seconds for a full sway
        float fieldOfView = 50.f; // vertical, degrees
    };

    Engine::Camera* camera = nullptr; // the cinematic camera
    Framing framing;

    // Places the camera for `seconds` into the shot.
    void Apply(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    // One frame of the shot.
    void DoLateUpdate();
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    float _time = 0.f;
};

} // namespace Scrumble::Game
