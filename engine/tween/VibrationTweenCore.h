#pragma once
// ---------------------------------------------------------------------------
// VibrationTweenCore: a punch or shake of one value around its start value.
//
// The start value is read when the tween starts and the curve's offsets are
// laid on top of it every frame: added for positions and scales, turned by
// as Euler degrees in the object's own frame for rotations. The curve starts
// and ends at zero, so the value lands exactly back on its start; the end and
// relative settings mean nothing here.
// ---------------------------------------------------------------------------
#include <functional>
#include <utility>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/MathUtil.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/VibrationCurve.h"

namespace Engine {

template <class T>
class VibrationTweenCore final : public TweenCore {
public:
    VibrationTweenCore(const Object* target, std::function<T()> getter, std::function<void(T)> setter,
                       VibrationCurve curve, float duration)
        : TweenCore(target, duration), _getter(std::move(getter)), _setter(std::move(setter)),
          _curve(std::move(curve)), _start{} {}

protected:
    void Begin() override {
        if (_getter) _start = _getter();
    }

    void Render(int /*loop*/, double loopTime, bool backward) override {
        if (!_setter) return;
        const float progress = EasedFraction(loopTime, backward);
        if (progress <= 0.f || progress >= 1.f) {
            _setter(_start); // both ends of the curve are zero: land on the start value exactly
            return;
        }
        _setter(Compose(_start, _curve.Sample(progress)));
    }

    void ReleaseCaptures() override {
        _getter = nullptr;
        _setter = nullptr;
    }

private:
    static glm::vec3 Compose(const glm::vec3& start, const glm::vec3& offset) { return start + offset; }
    static glm::quat Compose(const glm::quat& start, const glm::vec3& offset) {
        return glm::normalize(start * EulerToQuat(offset));
    }

    std::function<T()> _getter;
    std::function<void(T)> _setter;
    VibrationCurve _curve;
    T _start;
};

} // namespace Engine
