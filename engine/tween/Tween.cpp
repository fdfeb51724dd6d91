/*
 * Turns calls on a handle into calls on the TweenCore it shares with its copies, so a change made
 * through one handle shows in all of them. Settings and controls go through Forward, callbacks
 * through Listen, and the queries test the pointer themselves.
 */
#include "engine/tween/Tween.h"

#include <utility>

#include "engine/tween/TweenCore.h"

namespace Engine {

namespace {

// A handle without a core (default-made) takes every call silently.
template <class... Params, class... Args>
void Forward(TweenCore* core, void (TweenCore::*call)(Params...), Args&&... args) {
    // Params come from the member and Args from the call, deduced separately, so an argument may
    // convert to the type the core takes.
    if (core) (core->*call)(std::forward<Args>(args)...);
}

// Callbacks are taken only while the tween is active: one that has ended never calls them.
void Listen(TweenCore* core, void (TweenCore::*set)(std::function<void()>), std::function<void()> fn) {
    // When refused, fn and whatever it captured are destroyed on return instead of being stored in
    // a core that will not call them.
    if (core && core->IsActive()) (core->*set)(std::move(fn));
}

} // namespace

// Unlike the callbacks below, settings reach the core even after the tween has ended; ignoring
// them then is up to the core.
Tween& Tween::SetEase(Ease ease) { Forward(_core.get(), &TweenCore::SetEase, ease); return *this; }
Tween& Tween::SetDelay(float seconds) { Forward(_core.get(), &TweenCore::SetDelay, seconds); return *this; }
Tween& Tween::SetLoops(int loops, LoopType type) { Forward(_core.get(), &TweenCore::SetLoops, loops, type); return *this; }
Tween& Tween::SetIgnoreTimeScale(bool ignore) { Forward(_core.get(), &TweenCore::SetIgnoreTimeScale, ignore); return *this; }
Tween& Tween::SetFixedStep(bool fixed) { Forward(_core.get(), &TweenCore::SetFixedStep, fixed); return *this; }
Tween& Tween::SetRelative(bool relative) { Forward(_core.get(), &TweenCore::SetRelative, relative); return *this; }

Tween& Tween::OnStart(std::function<void()> fn) { Listen(_core.get(), &TweenCore::OnStart, std::move(fn)); return *this; }
Tween& Tween::OnUpdate(std::function<void()> fn) { Listen(_core.get(), &TweenCore::OnUpdate, std::move(fn)); return *this; }
Tween& Tween::OnComplete(std::function<void()> fn) { Listen(_core.get(), &TweenCore::OnComplete, std::move(fn)); return *this; }
Tween& Tween::OnKill(std::function<void()> fn) { Listen(_core.get(), &TweenCore::OnKill, std::move(fn)); return *this; }

// A call through a member pointer can't use default arguments, so the value is always passed on
// explicitly.
void Tween::Kill(bool complete) { Forward(_core.get(), &TweenCore::Kill, complete); }
void Tween::Complete() { Forward(_core.get(), &TweenCore::Complete); }
void Tween::Restart() { Forward(_core.get(), &TweenCore::Restart); }
void Tween::Pause() { Forward(_core.get(), &TweenCore::Pause); }
void Tween::Play() { Forward(_core.get(), &TweenCore::Play); }

bool Tween::IsActive() const { return _core && _core->IsActive(); }
bool Tween::IsPlaying() const { return _core && _core->IsPlaying(); }
float Tween::Elapsed() const { return _core ? static_cast<float>(_core->Elapsed()) : 0.f; }
// Covers one loop while Elapsed counts them all: three loops of 0.5 seconds read 0.5 here, and
// Elapsed can reach 1.5. An empty handle reads 0 for both.
float Tween::Duration() const { return _core ? static_cast<float>(_core->Duration()) : 0.f; }

} // namespace Engine
