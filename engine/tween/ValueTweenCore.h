#pragma once
// ---------------------------------------------------------------------------
// ValueTweenCore: a tween of one value reached through a getter and a setter.
//
// The getter is called once, when the tween starts; the setter every frame
// it plays. Neither is called once the target is gone, so they may capture
// the target freely. A relative tween treats the end value as a change from
// the start value; incremental loops add the change once per loop.
// ---------------------------------------------------------------------------
#include <functional>
#include <utility>

#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenValue.h"

namespace Engine {

template <class T>
class ValueTweenCore final : public TweenCore {
public:
    ValueTweenCore(const Object* target, std::function<T()> getter, std::function<void(T)> setter, T endValue,
                   float duration)
        : TweenCore(target, duration), _getter(std::move(getter)), _setter(std::move(setter)), _endValue(endValue),
          _start(endValue), _end(endValue), _change(endValue) {}

protected:
    void Begin() override {
        _start = _getter ? _getter() : _endValue;
        _end = IsRelative() ? TweenValue<T>::Add(_start, _endValue) : _endValue;
        _change = TweenValue<T>::Difference(_start, _end);
    }

    void Render(int loop, double loopTime, bool backward) override {
        if (!_setter) return;
        const float progress = EasedFraction(loopTime, backward);
        if (Looping() == LoopType::Incremental && loop > 0) {
            const T from = TweenValue<T>::Add(_start, TweenValue<T>::Repeat(_change, loop));
            _setter(TweenValue<T>::Lerp(from, TweenValue<T>::Add(from, _change), progress));
        } else {
            _setter(TweenValue<T>::Lerp(_start, _end, progress));
        }
    }

    void ReleaseCaptures() override {
        _getter = nullptr;
        _setter = nullptr;
    }

private:
    std::function<T()> _getter;
    std::function<void(T)> _setter;
    T _endValue;
    T _start;
    T _end;
    T _change;
};

} // namespace Engine
