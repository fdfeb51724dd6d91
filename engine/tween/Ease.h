#pragma once
// ---------------------------------------------------------------------------
// Ease: the shape of a tween's progress over time.
//
// Evaluate maps the fraction of time played (0..1) to the fraction of the
// way travelled. Every curve starts exactly at 0 and ends exactly at 1, so a
// finished tween always lands on its end value; Back and Elastic curves may
// leave 0..1 in between (overshoot). Unset stands for the engine's default,
// OutQuad, so a tween that names no ease still decelerates into its target.
// ---------------------------------------------------------------------------

namespace Engine {

enum class Ease {
    Unset,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    OutCubic,
    InCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    OutElastic,
    OutBounce,
};

// The ease used where none is named.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Progress of `ease` at time fraction t; t is clamped to 0..1.
float Evaluate(Ease ease, float t);

} // namespace Engine
