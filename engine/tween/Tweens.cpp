/*
 * Builds tweens by pairing a getter and a setter with a target and a duration. Moves, rotations,
 * scales and fades go through To towards an end value, while punches and shakes first build a
 * VibrationCurve and go through Vibrate. Either way the core is allocated with TweenAllocator,
 * added to the current manager and returned in a handle. The lambdas capture raw pointers, and the
 * tie to the target is what stops them from being called once the object is freed.
 */
#include "engine/tween/Tweens.h"

#include "engine/GameObject.h"
#include "engine/MathUtil.h"
#include "engine/Transform.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/VibrationCurve.h"
#include "engine/tween/VibrationTweenCore.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine::Tweens {

namespace {

// The tween is tied to the GameObject, not to the Transform, so that is the pointer to give
// TweenManager::Kill. Null is let through here, but the getters and setters in this file
// dereference the transform, so callers need a real one.
const Object* TargetOf(const Transform* transform) { return transform ? transform->gameObject() : nullptr; }

template <class T>
Engine::Tween Vibrate(Transform* transform, std::function<T()> getter, std::function<void(T)> setter,
                      VibrationCurve curve, float duration) {
    auto core = std::allocate_shared<VibrationTweenCore<T>>(TweenAllocator<VibrationTweenCore<T>>(),
                                                             TargetOf(transform), std::move(getter), std::move(setter),
                                                             std::move(curve), duration);
    // Add gets a copy of the pointer before the handle takes the original by move. The other way
    // round, Add would receive null, which it ignores, and the tween would not play. Current
    // throws when there is no manager.
    TweenManager::Current().Add(core);
    return Engine::Tween(std::move(core));
}

// One axis of the position, local or in the world; the other axes stay live.
template <int Axis>
Engine::Tween MoveAxis(Transform* t, float endValue, float duration, bool local) {
    return To<float>(
        TargetOf(t), [t, local] { return (local ? t->LocalPosition() : t->Position())[Axis]; },
        [t, local](float v) {
            // The whole position is read again at each call and written back with one component
            // changed, so MoveX and MoveY can run together on one transform. With Axis 1, v 5 and
            // a position of (1, 2, 3), it writes (1, 5, 3).
            glm::vec3 p = local ? t->LocalPosition() : t->Position();
            p[Axis] = v;
            if (local) t->SetLocalPosition(p);
            else t->SetPosition(p);
        },
        endValue, duration);
}

} // namespace

Engine::Tween Color(const Object* target, std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter,
                    const glm::vec4& endValue, float duration) {
    return To<glm::vec4>(target, std::move(getter), std::move(setter), endValue, duration);
}

Engine::Tween Alpha(const Object* target, std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter,
                    float endAlpha, float duration) {
    // get has to copy getter before the next line moves it away; in the reverse order it could be
    // left with an empty function, and calling that throws std::bad_function_call.
    auto get = [getter] { return getter().w; };
    auto set = [getter = std::move(getter), setter = std::move(setter)](float a) {
        glm::vec4 c = getter();
        c.w = a;
        setter(c);
    };
    return To<float>(target, std::move(get), std::move(set), endAlpha, duration);
}

// The target is the group itself, so TweenManager::Kill matches these tweens by the group's
// pointer.
Engine::Tween Fade(CanvasGroup* group, float endAlpha, float duration) {
    return To<float>(
        group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, endAlpha, duration);
}

Engine::Tween Move(Transform* t, const glm::vec3& endValue, float duration) {
    return To<glm::vec3>(
        TargetOf(t), [t] { return t->Position(); }, [t](glm::vec3 p) { t->SetPosition(p); }, endValue, duration);
}
Engine::Tween MoveX(Transform* t, float endValue, float duration) { return MoveAxis<0>(t, endValue, duration, false); }
Engine::Tween MoveY(Transform* t, float endValue, float duration) { return MoveAxis<1>(t, endValue, duration, false); }
Engine::Tween MoveZ(Transform* t, float endValue, float duration) { return MoveAxis<2>(t, endValue, duration, false); }

Engine::Tween LocalMove(Transform* t, const glm::vec3& endValue, float duration) {
    return To<glm::vec3>(
        TargetOf(t), [t] { return t->LocalPosition(); }, [t](glm::vec3 p) { t->SetLocalPosition(p); }, endValue,
        duration);
}
Engine::Tween LocalMoveX(Transform* t, float endValue, float duration) { return MoveAxis<0>(t, endValue, duration, true); }
Engine::Tween LocalMoveY(Transform* t, float endValue, float duration) { return MoveAxis<1>(t, endValue, duration, true); }
Engine::Tween LocalMoveZ(Transform* t, float endValue, float duration) { return MoveAxis<2>(t, endValue, duration, true); }

// The angles become a quaternion here, so only the final orientation counts, not the number of
// degrees: from no rotation, 270 about one axis is reached by turning 90 the other way.
Engine::Tween Rotate(Transform* t, const glm::vec3& endEulerDegrees, float duration) {
    return Rotate(t, EulerToQuat(endEulerDegrees), duration);
}
Engine::Tween Rotate(Transform* t, const glm::quat& endValue, float duration) {
    return To<glm::quat>(
        TargetOf(t), [t] { return t->Rotation(); }, [t](glm::quat q) { t->SetRotation(q); }, endValue, duration);
}
Engine::Tween LocalRotate(Transform* t, const glm::vec3& endEulerDegrees, float duration) {
    return LocalRotate(t, EulerToQuat(endEulerDegrees), duration);
}
Engine::Tween LocalRotate(Transform* t, const glm::quat& endValue, float duration) {
    return To<glm::quat>(
        TargetOf(t), [t] { return t->LocalRotation(); }, [t](glm::quat q) { t->SetLocalRotation(q); }, endValue,
        duration);
}

Engine::Tween Scale(Transform* t, const glm::vec3& endValue, float duration) {
    return To<glm::vec3>(
        TargetOf(t), [t] { return t->LocalScale(); }, [t](glm::vec3 s) { t->SetLocalScale(s); }, endValue, duration);
}
Engine::Tween Scale(Transform* t, float endValue, float duration) { return Scale(t, glm::vec3(endValue), duration); }

namespace {

Engine::Tween VibratePosition(Transform* t, VibrationCurve curve, float duration) {
    return Vibrate<glm::vec3>(
        t, [t] { return t->LocalPosition(); }, [t](glm::vec3 p) { t->SetLocalPosition(p); }, std::move(curve),
        duration);
}
Engine::Tween VibrateScale(Transform* t, VibrationCurve curve, float duration) {
    return Vibrate<glm::vec3>(
        t, [t] { return t->LocalScale(); }, [t](glm::vec3 s) { t->SetLocalScale(s); }, std::move(curve), duration);
}
// Only the animated type differs from the two helpers above: the value is a quaternion, while the
// curve is still built from vec3 amounts in Euler degrees.
Engine::Tween VibrateRotation(Transform* t, VibrationCurve curve, float duration) {
    return Vibrate<glm::quat>(
        t, [t] { return t->LocalRotation(); }, [t](glm::quat q) { t->SetLocalRotation(q); }, std::move(curve),
        duration);
}

} // namespace

// The same duration goes to the curve and to the tween, so that the curve is laid out over exactly
// the time the tween plays.
Engine::Tween PunchPosition(Transform* t, const glm::vec3& punch, float duration, int vibrato, float elasticity) {
    return VibratePosition(t, VibrationCurve::Punch(punch, duration, vibrato, elasticity), duration);
}
Engine::Tween PunchScale(Transform* t, const glm::vec3& punch, float duration, int vibrato, float elasticity) {
    return VibrateScale(t, VibrationCurve::Punch(punch, duration, vibrato, elasticity), duration);
}
Engine::Tween PunchRotation(Transform* t, const glm::vec3& punch, float duration, int vibrato, float elasticity) {
    return VibrateRotation(t, VibrationCurve::Punch(punch, duration, vibrato, elasticity), duration);
}

Engine::Tween ShakePosition(Transform* t, float duration, const glm::vec3& strength, int vibrato, float randomness) {
    return VibratePosition(t, VibrationCurve::Shake(strength, duration, vibrato, randomness), duration);
}
// One strength is spread over all three axes, so 2 becomes (2, 2, 2). A call that gives only a
// duration also lands here, since the vec3 overload has no default strength.
Engine::Tween ShakePosition(Transform* t, float duration, float strength, int vibrato, float randomness) {
    return ShakePosition(t, duration, glm::vec3(strength), vibrato, randomness);
}
Engine::Tween ShakeRotation(Transform* t, float duration, const glm::vec3& strength, int vibrato, float randomness) {
    return VibrateRotation(t, VibrationCurve::Shake(strength, duration, vibrato, randomness), duration);
}
Engine::Tween ShakeRotation(Transform* t, float duration, float strength, int vibrato, float randomness) {
    return ShakeRotation(t, duration, glm::vec3(strength), vibrato, randomness);
}
Engine::Tween ShakeScale(Transform* t, float duration, const glm::vec3& strength, int vibrato, float randomness) {
    return VibrateScale(t, VibrationCurve::Shake(strength, duration, vibrato, randomness), duration);
}
Engine::Tween ShakeScale(Transform* t, float duration, float strength, int vibrato, float randomness) {
    return ShakeScale(t, duration, glm::vec3(strength), vibrato, randomness);
}

// The return type is written Engine::Sequence because this function's own name hides the class
// inside Tweens. With a null target the sequence is tied to nothing.
Engine::Sequence Sequence(const Object* target) {
    auto core = std::allocate_shared<SequenceCore>(TweenAllocator<SequenceCore>(), target);
    TweenManager::Current().Add(core);
    return Engine::Sequence(std::move(core));
}

} // namespace Engine::Tweens
