#pragma once
// ---------------------------------------------------------------------------
// Tweens: the ways to make a tween. Every tween made here joins the current
// world's tween manager and plays from its next tween phase, this frame's if
// that has not run yet.
//
// A tween is tied to a target object: it is killed with it, and
// TweenManager::Kill(target) stops all of a target's tweens. The transform
// shortcuts tie to the transform's GameObject. Rotations blend along the
// shorter arc. Punches and shakes work on local values and always return to
// where they began; shakes draw their directions from Random::Global() when
// they are made, so a seeded run is reproducible. Tweens live in the
// TweenPool, so making one in a warm game allocates nothing (as long as the
// getters, setters and callbacks capture no more than a couple of pointers).
// ---------------------------------------------------------------------------
#include <functional>
#include <memory>
#include <type_traits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenAllocator.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTweenCore.h"

namespace Engine {

class CanvasGroup;
class Object;
class Transform;

namespace Tweens {

// Tweens any value the getter and setter reach (float, glm::vec2/3/4, glm::quat) to endValue.
// target may be null: the tween is then tied to nothing and ends only by itself or a kill.
template <class T>
Engine::Tween To(const Object* target, std::type_identity_t<std::function<T()>> getter,
                 std::type_identity_t<std::function<void(T)>> setter, T endValue, float duration) {
    auto core = std::allocate_shared<ValueTweenCore<T>>(TweenAllocator<ValueTweenCore<T>>(), target, std::move(getter),
                                                        std::move(setter), endValue, duration);
    TweenManager::Current().Add(core);
    return Engine::Tween(std::move(core));
}

// A colour as rgba.
Engine::Tween Color(const Object* target, std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter,
                    const glm::vec4& endValue, float duration);
// Only the alpha (w) of a colour; the colour is read afresh each frame so other tweens may change rgb.
Engine::Tween Alpha(const Object* target, std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter,
                    float endAlpha, float duration);
// A canvas group's alpha, which fades everything under it; tied to the group.
Engine::Tween Fade(CanvasGroup* group, float endAlpha, float duration);

// World position.
Engine::Tween Move(Transform* transform, const glm::vec3& endValue, float duration);
Engine::Tween MoveX(Transform* transform, float endValue, float duration);
Engine::Tween MoveY(Transform* transform, float endValue, float duration);
Engine::Tween MoveZ(Transform* transform, float endValue, float duration);
Engine::Tween LocalMove(Transform* transform, const glm::vec3& endValue, float duration);
Engine::Tween LocalMoveX(Transform* transform, float endValue, float duration);
Engine::Tween LocalMoveY(Transform* transform, float endValue, float duration);
Engine::Tween LocalMoveZ(Transform* transform, float endValue, float duration);
// World rotation, to Euler degrees (the engine's convention) or a quaternion.
Engine::Tween Rotate(Transform* transform, const glm::vec3& endEulerDegrees, float duration);
Engine::Tween Rotate(Transform* transform, const glm::quat& endValue, float duration);
Engine::Tween LocalRotate(Transform* transform, const glm::vec3& endEulerDegrees, float duration);
Engine::Tween LocalRotate(Transform* transform, const glm::quat& endValue, float duration);
// Local scale.
Engine::Tween Scale(Transform* transform, const glm::vec3& endValue, float duration);
Engine::Tween Scale(Transform* transform, float endValue, float duration);

// Swings out by `punch` and back, `vibrato` swings per second, each swing going back past the
// start by `elasticity` (0..1) of its size. Rotation punches are Euler degrees in the object's frame.
Engine::Tween PunchPosition(Transform* transform, const glm::vec3& punch, float duration, int vibrato = 10,
                            float elasticity = 1.f);
Engine::Tween PunchScale(Transform* transform, const glm::vec3& punch, float duration, int vibrato = 10,
                         float elasticity = 1.f);
Engine::Tween PunchRotation(Transform* transform, const glm::vec3& punch, float duration, int vibrato = 10,
                            float elasticity = 1.f);

// Shakes by up to `strength` per axis, fading out; `vibrato` shakes per second, each turning up to
// `randomness` degrees (0..180) away from straight back. Rotation strengths are Euler degrees.
Engine::Tween ShakePosition(Transform* transform, float duration, const glm::vec3& strength, int vibrato = 10,
                            float randomness = 90.f);
Engine::Tween ShakePosition(Transform* transform, float duration, float strength = 1.f, int vibrato = 10,
                            float randomness = 90.f);
Engine::Tween ShakeRotation(Transform* transform, float duration, const glm::vec3& strength, int vibrato = 10,
                            float randomness = 90.f);
Engine::Tween ShakeRotation(Transform* transform, float duration, float strength = 90.f, int vibrato = 10,
                            float randomness = 90.f);
Engine::Tween ShakeScale(Transform* transform, float duration, const glm::vec3& strength, int vibrato = 10,
                         float randomness = 90.f);
Engine::Tween ShakeScale(Transform* transform, float duration, float strength = 1.f, int vibrato = 10,
                         float randomness = 90.f);

// An empty sequence to build on; target (optional) ties the whole sequence to an object.
Engine::Sequence Sequence(const Object* target = nullptr);

} // namespace Tweens
} // namespace Engine
