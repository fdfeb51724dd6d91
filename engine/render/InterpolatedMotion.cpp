/*
 * Keeps the world poses of the last two noted steps and blends between them for drawing. NoteStep
 * shifts the latest pose into the previous one, Correction turns the pair into a matrix, and
 * DrawnPosition applies that matrix to a single point. The transform is only read.
 */
#include "engine/render/InterpolatedMotion.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/render/RenderSystem.h"

namespace Engine {

void InterpolatedMotion::OnEnable() {
    // Forgets poses from before a disable, so the next NoteStep starts afresh.
    _noted = false;
    gameObject()->GetWorld().System<RenderSystem>().AddMotion(this);
}

void InterpolatedMotion::OnDisable() {
    if (auto* system = gameObject()->GetWorld().FindSystem<RenderSystem>()) system->RemoveMotion(this);
}

void InterpolatedMotion::NoteStep(std::uint64_t step) {
    const glm::vec3 position = transform().Position();
    const glm::quat rotation = transform().Rotation();
    // A missed step (just enabled, or drawing just began) or a jump: nothing to blend from.
    const bool continuous = _noted && step == _step + 1 &&
                            glm::length(position - _position) <= teleportDistance;
    // With both poses equal, every share blends to the same pose, so a jump shows at once.
    _previousPosition = continuous ? _position : position;
    _previousRotation = continuous ? _rotation : rotation;
    _position = position;
    _rotation = rotation;
    _step = step;
    _noted = true;
}

glm::mat4 InterpolatedMotion::Correction(float share) const {
    if (!_noted) return glm::mat4(1.f);
    const glm::vec3 position = glm::mix(_previousPosition, _position, share);
    const glm::quat rotation = glm::slerp(_previousRotation, _rotation, share);
    // drawn = blended pose * inverse(noted pose), applied on the left of every world matrix below.
    const glm::mat4 drawn = glm::translate(glm::mat4(1.f), position) * glm::mat4_cast(rotation);
    const glm::mat4 noted = glm::translate(glm::mat4(1.f), _position) * glm::mat4_cast(_rotation);
    return drawn * glm::inverse(noted);
}

glm::vec3 InterpolatedMotion::DrawnPosition(const Transform& transform) {
    const auto* motion = transform.gameObject()->GetComponent<InterpolatedMotion>();
    if (!motion || !motion->IsActiveAndEnabled()) return transform.Position();
    const World& world = transform.gameObject()->GetWorld();
    const glm::mat4 correction = motion->Correction(world.GetClock().StepShare());
    return glm::vec3(correction * glm::vec4(transform.Position(), 1.f));
}

} // namespace Engine
