/*
 * Walks one tween along its time line, from delay through start and loops to its end. Step adds
 * frame time and hands the new position to Advance, which either renders it or calls Finish.
 * SeekNested takes an absolute time instead and does not kill the tween at its end, so a sequence
 * can move it back again. Both check the target before any work. Since a render or a callback may
 * end the tween, _active is tested again before more work is done.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Object.h"

namespace Engine {

TweenCore::TweenCore(const Object* target, float duration)
    : _target(target), _targetToken(target ? target->Token() : nullptr), _duration(duration > 0.f ? duration : 0.0) {}

TweenCore::~TweenCore() = default;

void TweenCore::SetLoops(int loops, LoopType type) {
    _loops = loops == 0 ? 1 : (loops < 0 ? -1 : loops);
    _loopType = type;
}

bool TweenCore::TargetAlive() const { return !_targetToken || _targetToken->object != nullptr; }

bool TweenCore::EndedWithTarget() {
    if (TargetAlive()) return false;
    KillSilently();
    return true;
}

void TweenCore::Step(float deltaTime, float unscaledDeltaTime) {
    if (!_active || !_playing || _nested) return;
    if (EndedWithTarget()) return;
    double dt = _ignoreTimeScale ? unscaledDeltaTime : deltaTime;
    if (!_delayDone) {
        _delayElapsed += dt;
        if (_delayElapsed < _delay) return;
        // With a delay of 0.5, 0.4 already elapsed and a step of 0.2, the tween starts 0.1 in.
        // Without a delay the full step passes through.
        dt = _delayElapsed - _delay; // what is left of the frame after the delay runs into the tween
        _delayDone = true;
    }
    if (!_started) {
        StartNow();
        if (!_active || !_playing) return;
    }
    Advance(_position + dt);
}

void TweenCore::StartNow() {
    _started = true;
    _delayDone = true;
    Begin();
    Invoke(_onStart);
}

void TweenCore::Advance(double position) {
    _position = position;
    // The zero-length test comes first because RenderPosition divides by _duration; it also ends a
    // zero-length tween set to loop forever on its first advance.
    if (_duration <= 0.0 || (_loops >= 0 && position >= _duration * _loops)) {
        Finish();
        return;
    }
    RenderPosition(position);
    if (!_active) return;
    Invoke(_onUpdate);
}

void TweenCore::RenderPosition(double position) {
    // For a duration of 2, position 5 gives loop 2 at time 1, which a yoyo plays forwards because
    // 2 is even.
    const int loop = static_cast<int>(std::floor(position / _duration));
    const double loopTime = std::clamp(position - loop * _duration, 0.0, _duration);
    Render(loop, loopTime, IsBackwardLoop(loop));
}

int TweenCore::LastLoop() const {
    if (_loops >= 0) return _loops - 1;
    if (_duration <= 0.0) return 0;
    // Forever: end the loop being played. At a boundary the loop just finished is meant.
    const double loops = std::ceil(_position / _duration);
    // For a duration of 2, position 4 gives loop 1, the one just finished, and 4.5 gives loop 2.
    // Position 0 falls back to loop 0.
    return loops < 1.0 ? 0 : static_cast<int>(loops) - 1;
}

void TweenCore::Finish() {
    const int last = LastLoop();
    _position = _duration * (last + 1);
    Render(last, _duration, IsBackwardLoop(last));
    if (!_active) return;
    Invoke(_onUpdate);
    if (!_active) return;
    _completed = true;
    Invoke(_onComplete);
    KillNow(); // a no-op when OnComplete killed the tween already
}

void TweenCore::KillNow() {
    if (!_active) return;
    _active = false;
    Invoke(_onKill);
    OnKilled(false);
}

void TweenCore::KillSilently() {
    if (!_active) return;
    _active = false;
    OnKilled(true);
}

void TweenCore::Abandon() {
    KillSilently();
    _onStart = nullptr;
    _onUpdate = nullptr;
    _onComplete = nullptr;
    _onKill = nullptr;
    ReleaseCaptures();
}

void TweenCore::Kill(bool complete) {
    if (!_active) return;
    if (complete && !_nested) {
        Complete();
        return;
    }
    if (EndedWithTarget()) return;
    KillNow();
}

void TweenCore::Complete() {
    if (!_active || _nested) return;
    if (EndedWithTarget()) return;
    if (_completed) { // asked again from inside its own OnComplete: just end it
        KillNow();
        return;
    }
    if (!_started) {
        StartNow();
        if (!_active) return;
    }
    Finish();
}

void TweenCore::Restart() {
    if (!_active || _nested) return;
    if (EndedWithTarget()) return;
    // _started stays true, so the start value is not read again and OnStart does not run again. A
    // tween still in its delay has no start value to show and only has its delay reset.
    if (_started) Rewind();
    _position = 0.0;
    _delayElapsed = 0.0;
    _delayDone = false;
    _playing = true;
}

void TweenCore::Pause() {
    if (!_nested) _playing = false;
}

void TweenCore::Play() {
    if (!_nested) _playing = true;
}

void TweenCore::Rewind() { Render(0, 0.0, false); }

double TweenCore::NestedLength() const { return _delay + _duration * (_loops < 0 ? 1 : _loops); }

void TweenCore::SeekNested(double time) {
    if (!_active) return;
    if (EndedWithTarget()) return;
    const double position = time - _delay;
    if (position < 0.0) {
        // Before its start (a sequence rewinding): show the start value again, once started.
        if (_started) {
            Rewind();
            _position = 0.0;
            _nestedAtEnd = false;
        }
        return;
    }
    if (!_started) {
        StartNow();
        if (!_active) return;
    }
    const int loops = _loops < 0 ? 1 : _loops;
    const double total = _duration * loops;
    if (position >= total) {
        _position = total;
        Render(loops - 1, _duration, IsBackwardLoop(loops - 1));
        if (!_active) return;
        Invoke(_onUpdate);
        // _nestedAtEnd is a latch: further seeks past the end render and run OnUpdate but skip
        // OnComplete until a seek lands before the end.
        if (!_active || _nestedAtEnd) return;
        _nestedAtEnd = true;
        Invoke(_onComplete);
        return;
    }
    _nestedAtEnd = false;
    _position = position;
    RenderPosition(position);
    if (!_active) return;
    Invoke(_onUpdate);
}

float TweenCore::EasedFraction(double loopTime, bool backward) const {
    float f = _duration > 0.0 ? static_cast<float>(std::clamp(loopTime / _duration, 0.0, 1.0)) : 1.f;
    // Flipping before easing makes a backward loop retrace the same curve: a quarter of the way
    // through, it evaluates the ease at 0.75.
    if (backward) f = 1.f - f;
    return Evaluate(_ease, f);
}

} // namespace Engine
