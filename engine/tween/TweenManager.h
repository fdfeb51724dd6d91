#pragma once
// ---------------------------------------------------------------------------
// TweenManager: drives every running tween of one world, once per frame, and
// those set to play in fixed steps once per step.
//
// The world updates its manager in the tween phase of each frame, and its
// fixed-step tweens inside each fixed step, before physics. A tween
// made before that phase plays its first step in the same frame; one made by
// a tween callback during the phase waits in a pending list until the next
// frame, and killed tweens are only flagged during the phase and removed
// after it, so callbacks may create and kill tweens (their own included)
// without upsetting the walk. Once the lists have grown to the number of
// tweens a game runs, a frame allocates nothing.
//
// The current manager is the one of the current world; a manager made on its
// own (in a test) is current while it lives, the most recent one first.
// ---------------------------------------------------------------------------
#include <cstddef>
#include <memory>
#include <vector>

namespace Engine {

class Clock;
class Object;
class TweenCore;

class TweenManager {
public:
    explicit TweenManager(const Clock& clock);
    // Drops every tween without running callbacks: their targets may be gone by now.
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The manager of the current world; throws std::logic_error when there is none.
    static TweenManager& Current();
    static bool HasCurrent();

    // Takes a new tween into play (the Tweens factories call this).
    void Add(std::shared_ptr<TweenCore> tween);
    // One frame: scaled tweens advance by deltaTime, those that ignore time scale by unscaledDeltaTime.
    void Update(float deltaTime, float unscaledDeltaTime);
    // One fixed step: the tweens that play in fixed steps advance by `step`.
    void FixedStep(float step);
    // Kills every tween in play (complete = jump each to its end and run OnComplete first).
    // Tweens that these kills create stay in play.
    void KillAll(bool complete = false);
    // Kills every tween in play tied to `target` (not tweens of it inside sequences); null does nothing.
    void Kill(const Object* target, bool complete = false);
    // Tweens in play, sequences counted once and the tweens inside them not at all.
    std::size_t ActiveCount() const;

    const Clock& GetClock() const { return _clock; }

private:
    void BeginPass() { ++_passDepth; }
    // After the outermost pass: drops ended and nested tweens, takes in the pending ones.
    void EndPass();
    template <class Fn>
    void ForEachInPlay(Fn&& fn);

    const Clock& _clock;
    std::vector<std::shared_ptr<TweenCore>> _tweens;
    std::vector<std::shared_ptr<TweenCore>> _pending; // added during a pass
    int _passDepth = 0;
    TweenManager* _previous = nullptr;
};

} // namespace Engine
