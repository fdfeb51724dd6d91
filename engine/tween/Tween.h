#pragma once
// ---------------------------------------------------------------------------
// Tween: a handle to a running (or finished) tween.
//
// Handles are small and copyable; game code keeps them in fields and may call
// them at any time. A tween that has ended (completed, killed, or dropped
// with its target) stays readable through its handles, and every control on
// it becomes a no-op, so code never has to ask whether a tween still runs
// before stopping it. A default-constructed handle refers to nothing and
// behaves like an ended tween.
//
// Setters return the handle so a tween reads as one expression:
//   Tweens::Move(t, goal, 0.4f).SetEase(Ease::OutBack).OnComplete([this] { Land(); });
// Delay and relative only count before the tween starts. Callbacks run in
// the order OnStart, OnUpdate (each frame), OnComplete, OnKill; none runs
// once the target is gone.
// ---------------------------------------------------------------------------
#include <functional>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace Engine {

class TweenCore;

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : _core(std::move(core)) {}

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // loops: -1 plays forever, until killed.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Plays on real time, so it keeps moving while the game is paused (time scale 0).
    Tween& SetIgnoreTimeScale(bool ignore = true);
    // Plays in the world's fixed steps, by the step's length, instead of once per frame: for a tween
    // that moves what play decides on (a tile's collider, a kart's body), so that it moves the same
    // at every frame rate. It follows the time scale (no steps run while paused).
    Tween& SetFixedStep(bool fixed = true);
    // The end value is a change from the start value.
    Tween& SetRelative(bool relative = true);
    Tween& OnStart(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnKill(std::function<void()> fn);

    // Ends the tween where it is; complete = true jumps to the end value and runs OnComplete first.
    void Kill(bool complete = false);
    // Jumps to the end value, runs OnComplete and ends the tween.
    void Complete();
    // Back to the start value and the start of the delay, playing.
    void Restart();
    void Pause();
    void Play();

    bool IsActive() const;
    // Active and not paused (also while waiting out its delay).
    bool IsPlaying() const;
    // Seconds played since the start, over all loops, delay excluded.
    float Elapsed() const;
    // Length of one loop in seconds.
    float Duration() const;

    bool operator==(const Tween& other) const = default;

protected:
    friend class Sequence;
    std::shared_ptr<TweenCore> _core;
};

} // namespace Engine
