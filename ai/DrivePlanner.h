#pragma once
// ---------------------------------------------------------------------------
// DrivePlanner: picks the steering input that keeps a kart on whole floor
// and brings it round toward where it wants to go.
//
// A kart does not turn the instant its input changes: its steering angle
// eases toward the input, the heading keeps chasing that angle after the
// input lifts (letting go at full lock still turns it by about half as much
// again), and its velocity follows the heading only as the wheels grip. So a
// driver that steers by its present heading overshoots, and one that checks
// only the floor straight ahead finds the edge too late. The planner instead
// plays a handful of short input sequences forward through that same model —
// hold left, straight or right for a moment, then let go — tests the floor
// (and the obstacles) under each path every few hundredths of a second
// (ArenaView), and takes the first input of the best one: a path that stays
// on whole floor for the whole horizon before anything else, then the one
// that ends nearest the aim, heading its way.
//
// The model's constants are the kart's own: steering and rotationSpeed from
// the tuning, the steering angle easing at 4 per second, the grip keeping
// 0.9 of the sideways speed per physics step of 0.02 s. A timid driver may
// also ask its paths to keep clear of the other karts, moved on along their
// velocities.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <span>

#include <glm/glm.hpp>

namespace Scrumble::Game::AI {

class ArenaView;

class DrivePlanner {
public:
    // The kart as the planner starts it (horizontal vectors).
    struct Kart {
        glm::vec3 position{0.f};
        glm::vec3 heading{0.f, 0.f, 1.f};
        glm::vec3 velocity{0.f};
        float steer = 0.f;  // the steering angle reached, in degrees (positive: right)
        float speed = 10.f; // the speed it keeps
        float skidSeconds = 0.f; // it skids without grip for this long yet (after a shove)
    };

    // Another kart the path should keep clear of, moving on at its velocity.
    struct Other {
        glm::vec3 position{0.f};
        glm::vec3 velocity{0.f};
    };

    struct Choice {
        std::int32_t direction = 0; // the input to give now
        float safeSeconds = 0.f;    // how long its path stays on whole floor (the horizon when all of it)
        bool safe = false;          // the whole horizon on whole floor
    };

    // The steering and turn-rate tuning of the karts.
    DrivePlanner(float steering, float rotationSpeed) : _steering(steering), _rotationSpeed(rotationSpeed) {}

    // The best input for `kart` over `horizon` seconds toward `aim`. Floor is asked for only from
    // `ignoreBefore` seconds (a jumping kart is in the air until then) to `trustUntil` (a kart that
    // rams stops where it meets its victim).
    Choice Choose(const ArenaView& arena, const Kart& kart, const glm::vec3& aim, float horizon, float trustUntil,
                  float ignoreBefore = 0.f) const;

    // Karts the paths should keep `clearance` from (centre to centre) as they move on, a cost but
    // never a reason to leave the floor; none by default.
    // The span must outlive the next Choose.
    void KeepClearOf(std::span<const Other> others, float clearance) {
        _others = others;
        _clearance = clearance;
    }

    // The steering angle after one frame of `direction` (the kart's own easing).
    float NextSteer(float steer, std::int32_t direction, float dt) const;

private:
    struct Rollout {
        float safeSeconds = 0.f;
        float escapeSeconds = 0.f; // time to get off the bad floor it started on
        float crowdedSeconds = 0.f; // time spent too near another kart
        glm::vec3 end{0.f};
        glm::vec3 endHeading{0.f, 0.f, 1.f};
    };
    Rollout Play(const ArenaView& arena, const Kart& kart, std::int32_t direction, float holdSeconds, float horizon,
                 float trustUntil, float ignoreBefore) const;

    bool NearAnother(const glm::vec3& position, float t) const;

    float _steering;
    float _rotationSpeed;
    std::span<const Other> _others;
    float _clearance = 0.f;
};

} // namespace Scrumble::Game::AI
