#pragma once
// ---------------------------------------------------------------------------
// VibrationCurve: the offsets of a punch or a shake over the tween's time.
//
// The curve is a row of evenly spaced keyframes that begins and ends at zero,
// so the vibrated value leaves its start and comes back to it exactly; in
// between it moves smoothly from keyframe to keyframe (eased at each one,
// like a spring at the turn). A punch swings along its direction, first a
// full swing, then smaller and smaller ones back and forth; a shake jumps
// between fading random directions drawn from Random::Global() when it is
// made, so a seeded run shakes the same way every time.
// ---------------------------------------------------------------------------
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/tween/TweenAllocator.h"

namespace Engine {

class VibrationCurve {
public:
    // vibrato: swings per second; elasticity 0..1: how far each swing goes back past the start
    // (0 = it only returns to the start, 1 = as far back as forwards).
    static VibrationCurve Punch(const glm::vec3& punch, float duration, int vibrato, float elasticity);
    // strength: largest offset per axis; randomness 0..180 degrees: how far each new direction
    // may turn away from straight back (0 = shakes along one line).
    static VibrationCurve Shake(const glm::vec3& strength, float duration, int vibrato, float randomness);

    // The offset at fraction t (clamped to 0..1) of the way through.
    glm::vec3 Sample(float t) const;
    // Pooled like the tweens that carry the curves: every breaking tile shakes.
    using Keys = std::vector<glm::vec3, TweenAllocator<glm::vec3>>;

    const Keys& Keyframes() const { return _keyframes; }

private:
    explicit VibrationCurve(Keys keyframes) : _keyframes(std::move(keyframes)) {}
    static int SegmentCount(float duration, int vibrato);

    Keys _keyframes; // first and last are zero
};

} // namespace Engine
