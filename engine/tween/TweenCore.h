#pragma once
// ---------------------------------------------------------------------------
// TweenCore: the state and timeline of one tween, shared by every handle to it.
//
// The core owns what all tweens have in common: delay, loops, ease, time
// scale, callbacks, the tie to a target object, and the walk along time. It
// turns "this much time has passed" into "show loop L at time t of the loop,
// going forwards or backwards"; the subclass only turns that into a value.
//
// Promises:
//   - the start value is read when the tween starts, after its delay, so a
//     tween chained after another starts from where the other left off;
//   - completion shows exactly the end of the last loop, then runs OnUpdate,
//     OnComplete and OnKill, each once;
//   - a frame that overshoots the end of a loop carries the remainder into
//     the next one, so loops never drift;
//   - a tween whose target is freed is dropped at its next update without
//     touching the target and without running its callbacks (they usually
//     capture the target or one of its components);
//   - callbacks may kill or create tweens, this one included.
// A tween inside a sequence is driven by the sequence (SeekNested) and
// ignores the manager and its own play controls.
// ---------------------------------------------------------------------------
#include <functional>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace Engine {

class Object;
struct ObjectToken;

class TweenCore {
public:
    // `target` may be null: the tween is then tied to nothing.
    TweenCore(const Object* target, float duration);
    virtual ~TweenCore();
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Settings. Delay and relative take effect only before the tween starts.
    void SetEase(Ease ease) { _ease = ease; }
    void SetDelay(float seconds) { _delay = seconds > 0.f ? seconds : 0.0; }
    // loops: -1 = forever, 0 is read as 1.
    void SetLoops(int loops, LoopType type);
    void SetIgnoreTimeScale(bool ignore) { _ignoreTimeScale = ignore; }
    void SetFixedStep(bool fixed) { _fixedStep = fixed; }
    void SetRelative(bool relative) { _relative = relative; }
    void OnStart(std::function<void()> fn) { _onStart = std::move(fn); }
    void OnUpdate(std::function<void()> fn) { _onUpdate = std::move(fn); }
    void OnComplete(std::function<void()> fn) { _onComplete = std::move(fn); }
    void OnKill(std::function<void()> fn) { _onKill = std::move(fn); }

    // Advances by one frame, on scaled or unscaled time as the tween asks.
    void Step(float deltaTime, float unscaledDeltaTime);
    // complete = true jumps to the end first (see Complete).
    void Kill(bool complete);
    // Jumps to the end of the last loop (of the current one if it loops forever),
    // runs OnComplete and ends the tween. A tween still in its delay starts first.
    void Complete();
    // Back to the start value and the start of the delay, playing.
    void Restart();
    void Pause();
    void Play();

    bool IsActive() const { return _active; }
    bool IsPlaying() const { return _active && _playing; }
    bool HasStarted() const { return _started; }
    bool IsNested() const { return _nested; }
    // Advanced by the world's fixed steps instead of its frames (see Tween::SetFixedStep).
    bool InFixedStep() const { return _fixedStep; }
    const Object* Target() const { return _target; }
    bool TargetAlive() const;
    // Time played since the start, over all loops, delay excluded.
    double Elapsed() const { return _position; }
    // Length of one loop.
    double Duration() const { return _duration; }

    // For the sequence that takes this tween over.
    void MarkNested() { _nested = true; }
    // Delay plus every loop (a forever tween counts once inside a sequence).
    double NestedLength() const;
    // Shows the tween `time` seconds after its delay began, firing OnStart the first
    // time it is reached and OnComplete each time its end is reached going forwards.
    void SeekNested(double time);
    // Inside a sequence: the end has been shown going forwards and not left since.
    bool ShowsNestedEnd() const { return _nestedAtEnd; }

    // Ends the tween without running any callback.
    void KillSilently();
    // Ends the tween silently and lets go of every captured function, which breaks
    // cycles of handles captured in their own callbacks. The manager calls this
    // only outside the tween's callbacks.
    void Abandon();

protected:
    // Reads the start value.
    virtual void Begin() = 0;
    // Shows time `loopTime` (0..Duration) of loop `loop`; backward loops of a yoyo run the path in reverse.
    virtual void Render(int loop, double loopTime, bool backward) = 0;
    // Shows the start value again (for Restart and for sequences playing backwards).
    virtual void Rewind();
    // Called once the tween has ended; silent when its target is gone.
    virtual void OnKilled(bool /*silent*/) {}
    // Drops the functions the subclass captured.
    virtual void ReleaseCaptures() {}

    // The eased fraction of the loop at `loopTime`.
    float EasedFraction(double loopTime, bool backward) const;
    LoopType Looping() const { return _loopType; }
    bool IsRelative() const { return _relative; }
    bool IsBackwardLoop(int loop) const { return _loopType == LoopType::Yoyo && (loop % 2) != 0; }
    void SetDuration(double seconds) { _duration = seconds > 0.0 ? seconds : 0.0; }

private:
    // Before any work on the target: a tween whose target is gone ends silently here (true).
    bool EndedWithTarget();
    void StartNow();
    void Advance(double position);
    void RenderPosition(double position);
    void Finish();
    void KillNow();
    int LastLoop() const;
    static void Invoke(const std::function<void()>& fn) {
        if (fn) fn();
    }

    const Object* _target;
    std::shared_ptr<ObjectToken> _targetToken; // null when tied to nothing
    double _duration;
    double _delay = 0.0;
    double _delayElapsed = 0.0;
    double _position = 0.0;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    Ease _ease = Ease::Unset;
    bool _ignoreTimeScale = false;
    bool _fixedStep = false;
    bool _relative = false;
    bool _active = true;
    bool _playing = true;
    bool _delayDone = false;
    bool _started = false;
    bool _completed = false;     // OnComplete has run (or is running)
    bool _nested = false;
    bool _nestedAtEnd = false;   // inside a sequence: the end has been shown going forwards
    std::function<void()> _onStart;
    std::function<void()> _onUpdate;
    std::function<void()> _onComplete;
    std::function<void()> _onKill;
};

} // namespace Engine
