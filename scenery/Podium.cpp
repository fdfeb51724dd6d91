/*
 * Plays one podium's show as a chain of tweens: Setup fills the labels and skin, then ShowPodium
 * waits, slides `models` up and pops the canvas in. The start of the slide also fires the jump and
 * sets `_canBehave`, which lets DoUpdate draw idle animations on the Scenery tick until
 * HidePodium's slide has ended. Slide and ScaleCanvas each keep one tween and kill the old one
 * before starting the next, so a new call replaces a move under way.
 */
#include "scenery/Podium.h"

#include <algorithm>
#include <string>

#include "core/GameTick.h"
#include "core/GameInfoManager.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/effects/Animator.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "karts/BunzoData.h"

namespace Scrumble::Game {

namespace {
constexpr float kSetupPosition = 50.f;
constexpr float kSetupDuration = 3.f;
constexpr float kSetupDelay = 0.3f;
constexpr const char* kOrdinalSign = "\u00BA"; // "º"

// Zero without a game info manager; ShowPodium's wait is then zero for ranks from 1 up.
std::int32_t ComputerKartCount() {
    const GameInfoManager* info = GameInfoManager::instance;
    return info ? static_cast<std::int32_t>(info->gameplayParams.aiConfigurations.size()) : 0;
}
} // namespace

// Tweens, timers and `_canBehave` keep their defaults. `_random` is copied with its state, so the
// copy would draw the same idle choices as the original from here on.
Podium::Podium(const Podium& other)
    : Behaviour<Podium>(other),
      playerName(other.playerName),
      playerRank(other.playerRank),
      models(other.models),
      canvas(other.canvas),
      animator(other.animator),
      bunzoRenderer(other.bunzoRenderer),
      playerMaterial(other.playerMaterial),
      playerPodiumMaterial(other.playerPodiumMaterial),
      _bunzoRank(other._bunzoRank),
      _bunzoID(other._bunzoID),
      _random(other._random) {}

void Podium::Setup(std::int32_t rank, const Bunzo::BunzoData& playerData) {
    // No idle draws while the podium waits below; StartBehaving sets the flag again once the slide
    // starts.
    _canBehave = false;
    _lastAnimation = -1;
    // Must be stored before ShowPodium runs, which works out its wait from the rank.
    _bunzoRank = rank;
    _bunzoID = playerData.BunzoId;

    if (playerRank) playerRank->text = std::to_string(rank) + kOrdinalSign;
    if (playerName) {
        playerName->text = playerData.bunzoName;
        playerName->fontSize = playerData.BunzoId == 0 ? kPlayerNameSize : kOtherNameSize;
    }

    // A kart without a known skin keeps the model's current one rather than losing it.
    std::shared_ptr<Engine::Material> kartMaterial;
    if (!playerData.bunzoMaterial.empty()) kartMaterial = Engine::MaterialLibrary::Current().Find(playerData.bunzoMaterial);
    if (bunzoRenderer && kartMaterial) {
        // Compared by pointer: the swap needs `playerMaterial` to be the very object the library
        // returns.
        const bool isPlayerSkin = kartMaterial == playerMaterial && playerPodiumMaterial;
        bunzoRenderer->sharedMaterial = isPlayerSkin ? playerPodiumMaterial : kartMaterial;
    }

    ShowPodium(kSetupPosition, kSetupDuration, kSetupDelay);
}

void Podium::ShowPodium(float position, float duration, float delay) {
    // A label pop still running would overwrite the zero scale set next.
    _canvasTween.Kill();
    if (canvas) canvas->transform().SetLocalScale(glm::vec3(0.f));
    if (models) models->SetLocalPosition({0.f, -position, 0.f});
    gameObject()->SetActive(true);

    // The lowest place rises first, the winner last; a place below the field never waits less than nothing.
    const float wait = std::max(0.f, static_cast<float>(ComputerKartCount() - _bunzoRank + 1) * delay);
    // With 7 computer karts and a delay of 0.3 s, rank 8 waits 0 s and rank 1 waits 7 × 0.3 = 2.1
    // s.
    Slide(0.f, duration, wait, true)
        .OnStart([this] {
            DoJumpAnim();
            if (animator) animator->SetInteger("rank", _bunzoRank);
            StartBehaving();
        })
        .OnComplete([this] { ScaleCanvas(1.f, kLabelPopSeconds); });
}

void Podium::ShowMenuPodium(float position, float duration, float delay) {
    if (models) models->SetLocalPosition({0.f, -position, 0.f});
    gameObject()->SetActive(true);
    // Unlike in ShowPodium, the delay is used as given, whatever the rank.
    Slide(0.f, duration, delay, true)
        .OnStart([this] {
            DoJumpAnim();
            StartBehaving();
        })
        .OnComplete([] {
            // Read when the slide completes, so a hook set after the call still counts.
            if (returnHome) returnHome();
        });
}

void Podium::HidePodium(float position, float duration, float delay) {
    ScaleCanvas(0.f, kLabelPopSeconds);
    // At a delay of 0.3 s, rank 1 waits 0.3 s and rank 3 waits 0.9 s.
    const float wait = std::max(0.f, static_cast<float>(_bunzoRank) * delay);
    Slide(-position, duration, wait, false).OnComplete([this] {
        _canBehave = false;
        // Comes after the slide, since OnDisable kills `_moveTween`.
        gameObject()->SetActive(false);
    });
}

void Podium::DoJumpAnim() {
    if (animator) animator->SetTrigger("doStart");
}

void Podium::DoUpdate() {
    if (!_canBehave) return;
    _animationTimer += Engine::Time::DeltaTime();
    if (_animationTimer < _timeToChange) return;
    // Drops any surplus time, so one long frame gives one change, not several.
    _animationTimer = 0.f;
    _timeToChange = DrawIdleSeconds();
    _lastAnimation = DrawIdleAnimation();
    if (animator) {
        animator->SetBool("doNeutral", true);
        animator->SetInteger("random", _lastAnimation);
    }
}

// Returns the member itself, so callers chain OnStart and OnComplete onto the stored tween.
// Without `models` that is an empty tween.
Engine::Tween& Podium::Slide(float y, float duration, float delay, bool rising) {
    _moveTween.Kill();
    if (!models) {
        _moveTween = {};
        return _moveTween;
    }
    _moveTween = Engine::Tweens::LocalMove(models, {0.f, y, 0.f}, duration)
                     .SetEase(rising ? Engine::Ease::OutBack : Engine::Ease::InBack)
                     .SetDelay(delay);
    return _moveTween;
}

void Podium::ScaleCanvas(float scale, float duration) {
    _canvasTween.Kill();
    if (!canvas) return;
    _canvasTween = Engine::Tweens::Scale(&canvas->transform(), scale, duration).SetEase(Engine::Ease::OutBack);
}

void Podium::StartBehaving() {
    _timeToChange = DrawIdleSeconds();
    _animationTimer = 0.f;
    _canBehave = true;
}

float Podium::DrawIdleSeconds() { return _random.Range(kMinIdleSeconds, kMaxIdleSeconds); }

std::int32_t Podium::DrawIdleAnimation() {
    // With no earlier pick, as after Setup, all four are open.
    if (_lastAnimation < 0 || _lastAnimation >= kIdleAnimations) return _random.Range(0, kIdleAnimations);
    // One of the other three, each equally likely.
    const std::int32_t pick = _random.Range(0, kIdleAnimations - 1);
    // Steps over the last pick: after 1, the picks 0, 1, 2 become 0, 2, 3.
    return pick >= _lastAnimation ? pick + 1 : pick;
}

// The idle animations are only drawn: they follow the frame, as the hub's late update does.
void Podium::OnEnable() { GameTick::Register(TickPhase::Scenery, this, &Podium::DoUpdate); }

void Podium::OnDisable() {
    GameTick::Unregister(TickPhase::Scenery, this, &Podium::DoUpdate);
    _moveTween.Kill();
}

void Podium::RemapReferences(const Engine::CloneMap& map) {
    map.Remap(playerName, playerRank, models, canvas, animator, bunzoRenderer);
}

} // namespace Scrumble::Game
