/*
 * Shoves another kart when this trigger touches its body or its bumper, then announces the push
 * under the id of the kart that owns this bumper. Both cases push the target straight away from
 * the owner with the strength of pushForce.
 */
#include "karts/Bumper.h"

#include <fmt/format.h>

#include "core/CollisionLayers.h"
#include "core/EventsManager.h"
#include "core/GameInfoManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "karts/BunzoController.h"
#include "karts/KartMath.h"

using Scrumble::Game::Bunzo::BunzoController;

// The kart sits exactly two levels above the bumper; a shallower hierarchy gives null.
BunzoController* Bumper::KartAbove(const Engine::GameObject& object) {
    const Engine::Transform* parent = object.transform().Parent();
    const Engine::Transform* grandparent = parent ? parent->Parent() : nullptr;
    return grandparent ? grandparent->gameObject()->GetComponent<BunzoController>() : nullptr;
}

void Bumper::Awake() { _controller = KartAbove(*gameObject()); }

void Bumper::OnTriggerEnter(Engine::Collider* other) {
    if (!_controller) return;
    const Engine::GameObject& otherObject = *other->gameObject();
    const float pushForce = Scrumble::Game::GameInfoManager::instance->gameplayParams.pushForce;
    const glm::vec3 own = _controller->transform().Position();

    if (otherObject.Layer() == Scrumble::Game::CollisionLayers::kKart) {
        BunzoController* target = otherObject.GetComponent<BunzoController>();
        // The trigger can also meet its own kart's body, which must not shove itself.
        if (!target || target == _controller) return;
        bumpVFX->Play();
        // With the owner at (0,0,0), the target at (3,0,4) and a pushForce of 10, the push is
        // (6,0,8) and the recoil below (-1.8,0,-2.4).
        const glm::vec3 push =
            Scrumble::Game::Bunzo::KartMath::SafeNormalize(target->transform().Position() - own) * pushForce;
        target->ShoveBy(push, _controller->bunzoData.BunzoId);
        _controller->PushBunzo(push * -0.3f);
        // The level is tested first so the text is not formatted when debug output is off.
        if (Engine::Log::Level() <= Engine::LogLevel::Debug) {
            Engine::Log::Debug(fmt::format("kart {} shoved kart {}", _controller->bunzoData.BunzoId,
                                           target->bunzoData.BunzoId));
        }
    } else if (otherObject.CompareTag(kTag)) {
        // Bumper against bumper: the target is shoved, but this branch applies no recoil to the
        // owner.
        BunzoController* target = KartAbove(otherObject);
        if (!target) return;
        bumpVFX->Play();
        const glm::vec3 push =
            Scrumble::Game::Bunzo::KartMath::SafeNormalize(target->transform().Position() - own) * pushForce;
        target->ShoveBy(push, _controller->bunzoData.BunzoId);
    } else {
        // Leaves before the announcement, so other contacts do not count as pushes.
        return;
    }
    Scrumble::Game::EventsManager::CastPlayerPush(_controller->bunzoData.BunzoId);
}

void Bumper::RemapReferences(const Engine::CloneMap& map) {
    map.Remap(bumpVFX);
    map.Remap(_controller);
}
