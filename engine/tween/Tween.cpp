#include "engine/tween/Tween.h"

#include "engine/tween/TweenCore.h"

namespace Engine {

Tween& Tween::SetEase(Ease ease) {
    if (_core) _core->SetEase(ease);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (_core) _core->SetDelay(seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (_core) _core->SetLoops(loops, type);
    return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignore) {
    if (_core) _core->SetIgnoreTimeScale(ignore);
    return *this;
}

Tween& Tween::SetFixedStep(bool fixed) {
    if (_core) _core->SetFixedStep(fixed);
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (_core) _core->SetRelative(relative);
    return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
    if (_core && _core->IsActive()) _core->OnStart(std::move(fn));
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (_core && _core->IsActive()) _core->OnUpdate(std::move(fn));
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (_core && _core->IsActive()) _core->OnComplete(std::move(fn));
    return *this;
}

Tween& Tween::OnKill(std::function<void()> fn) {
    if (_core && _core->IsActive()) _core->OnKill(std::move(fn));
    return *this;
}

void Tween::Kill(bool complete) {
    if (_core) _core->Kill(complete);
}

void Tween::Complete() {
    if (_core) _core->Complete();
}

void Tween::Restart() {
    if (_core) _core->Restart();
}

void Tween::Pause() {
    if (_core) _core->Pause();
}

void Tween::Play() {
    if (_core) _core->Play();
}

bool Tween::IsActive() const { return _core && _core->IsActive(); }

bool Tween::IsPlaying() const { return _core && _core->IsPlaying(); }

float Tween::Elapsed() const { return _core ? static_cast<float>(_core->Elapsed()) : 0.f; }

float Tween::Duration() const { return _core ? static_cast<float>(_core->Duration()) : 0.f; }

} // namespace Engine
