#include "arena/StageNode.h"

#include <limits>

#include "core/EventsManager.h"
#include "core/GameInfoManager.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"

namespace Scrumble::Game {

namespace {

constexpr float kShakeStrength = 0.25f;
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90.f;
constexpr float kDropHeight = -50.f;
constexpr float kDropTime = 2.f;
constexpr std::size_t kRiders = 2; // trampolines a tile keeps room for

float ShakeTime() {
    static const GameplayParams defaults;
    const GameplayParams& params = GameInfoManager::instance ? GameInfoManager::instance->gameplayParams : defaults;
    return params.shakeTime;
}

} // namespace

StageNode::StageNode(const StageNode& other)
    : Behaviour<StageNode>(other), model(other.model), coordinates(other.coordinates), dirtVFX(other.dirtVFX),
      mr(other.mr), isEnabled(other.isEnabled), _block(other._block) {}

void StageNode::Setup() {
    _disableTween.Kill();
    if (_darken) StopRoutine(_darken);
    _darken = {};
    _block.Clear();
    if (mr) {
        if (mr->Properties().Has(Engine::PropertyBlock::kBreaking)) mr->SetFloat(Engine::PropertyBlock::kBreaking, 0.f);
        PrepareBlocks();
    }
    isEnabled = true;
    // Room for trampolines dropped on the tile during the match: they ride it as its children.
    transform().ReserveChildren(transform().ChildCount() + kRiders);
    const glm::vec3 p = transform().LocalPosition();
    transform().SetLocalPosition({p.x, 0.f, p.z});
}

void StageNode::PrepareBlocks() {
    // Both blocks get room for the renderer's values plus the darkening one now, at set-up, so
    // the frame in which the tile breaks, and each one it darkens in, copies without allocating.
    // The renderer is shown the fuller block and then its own again: it ends up with the values
    // it had, only with the room kept.
    const Engine::PropertyBlock own = mr->Properties();
    _block = own;
    _block.SetFloat(Engine::PropertyBlock::kBreaking, 0.f);
    mr->SetPropertyBlock(_block);
    mr->SetPropertyBlock(own);
    _block.Clear();
}

void StageNode::Disable() {
    isEnabled = false;
    if (dirtVFX) dirtVFX->Play();
    EventsManager::CastSoundCue(SoundCue::At(SoundCue::Kind::TileShake, transform().Position()));
    if (mr) _block = mr->Properties();
    _darken = StartRoutine(Darken());
    _disableTween = Engine::Tweens::ShakePosition(&transform(), ShakeTime(), glm::vec3(kShakeStrength),
                                                  kShakeVibrato, kShakeRandomness)
                        .SetEase(Engine::Ease::InSine)
                        .OnComplete([this] { StartDrop(); });
}

void StageNode::StartDrop() {
    if (dirtVFX) dirtVFX->Play();
    EventsManager::CastSoundCue(SoundCue::At(SoundCue::Kind::TileDrop, transform().Position()));
    _disableTween = Engine::Tweens::LocalMoveY(&transform(), kDropHeight, kDropTime).SetEase(Engine::Ease::InSine);
}

Engine::Routine StageNode::Darken() {
    float t = 0.f;
    do {
        _block.SetFloat(Engine::PropertyBlock::kBreaking, t);
        // A shake of no length darkens at once (and a negative one cannot run forever).
        const float shakeTime = ShakeTime();
        const float rate = shakeTime > 0.f ? 2.f / shakeTime : std::numeric_limits<float>::infinity();
        t += Engine::Time::DeltaTime() * rate;
        if (mr) mr->SetPropertyBlock(_block);
        co_await Engine::WaitEndOfFrame();
    } while (t < 1.f);
}

void StageNode::OnDisable() {
    if (_disableTween.IsActive()) _disableTween.Kill(false);
}

void StageNode::RemapReferences(const Engine::CloneMap& map) {
    map.Remap(model, dirtVFX, mr);
}

} // namespace Scrumble::Game
