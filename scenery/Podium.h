#pragma once
// ---------------------------------------------------------------------------
// Podium: a 3D podium that presents one kart's place — the podium block with
// the kart on top, a name label and a place label ("1º").
//
// Showing a result slides the block up from below into view with an
// overshooting bounce; the podiums of a ranking rise one after another, the
// lowest place first and the winner last, (number of computer karts - place
// + 1) × delay seconds after the call. When the block starts to move the
// kart jumps; when it has arrived the labels pop in. From then on the kart
// plays an idle animation chosen every 3 to 5 seconds, never the same one
// twice in a row. Hiding pops the labels out and sinks the block, the
// winner last, and switches the podium off when it is gone.
//
// The animator's parameters: trigger "doStart" (the jump), integer "rank"
// (the place), bool "doNeutral" and integer "random" (the idle animation,
// 0..3). Idle choices are cosmetic and draw from the podium's own random
// stream, so showing a podium never shifts the game's seeded sequence.
// The per-frame work runs in the tick list's frame pass (Scenery) while the
// podium is enabled; disabling it stops its slide.
//
// The menu's podium, once it has risen, asks the menu director
// (UI::MenuDirector::instance, when there is one) to return to the home menu.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <memory>

#include "engine/Component.h"
#include "engine/EngineForward.h"
#include "engine/Random.h"
#include "engine/tween/Tween.h"

namespace Scrumble::Game {

namespace Bunzo {
class BunzoData;
}

class Podium : public Engine::Behaviour<Podium> {
public:
    // What the end of the ranking asks for: back to the main menu. The interface sets it when
    // it starts (ui/MenuDirector); until then the ranking ends where it is.
    static inline void (*returnHome)() = nullptr;

    static constexpr int kPlayerNameSize = 60; // the player's own name stands out
    static constexpr int kOtherNameSize = 40;
    static constexpr int kIdleAnimations = 4;
    static constexpr float kMinIdleSeconds = 3.f;
    static constexpr float kMaxIdleSeconds = 5.f;
    static constexpr float kLabelPopSeconds = 0.2f;

    Engine::Text* playerName = nullptr;   // the kart's name
    Engine::Text* playerRank = nullptr;   // the place, "1º"
    Engine::Transform* models = nullptr;  // the block with the kart; slides in and out of view
    Engine::Canvas* canvas = nullptr;     // the labels' canvas; scales in when the block arrives
    Engine::Animator* animator = nullptr; // the kart model's animator
    Engine::MeshRenderer* bunzoRenderer = nullptr;          // the kart model's skin
    std::shared_ptr<Engine::Material> playerMaterial;       // the player's kart skin...
    std::shared_ptr<Engine::Material> playerPodiumMaterial; // ...and what the podium shows instead

    Podium() = default;
    // Copies the set-up; the copy runs none of the original's slides.
    Podium(const Podium& other);

    // Shows a kart's result: labels, skin, and the rise from 50 units below over 3 s.
    void Setup(std::int32_t rank, const Bunzo::BunzoData& playerData);
    // Rises from `position` below after the place's share of `delay`, over `duration` seconds.
    void ShowPodium(float position, float duration, float delay);
    // The menu's podium: rises after `delay`, labels untouched, then back to the home menu.
    void ShowMenuPodium(float position, float duration, float delay);
    // Sinks to `position` below after rank × `delay`, then switches the podium off.
    void HidePodium(float position, float duration, float delay);
    void DoJumpAnim();
    // The frame tick: picks the next idle animation when its time has come.
    void DoUpdate();

    // Read by tests and tools.
    bool CanBehave() const { return _canBehave; }
    std::int32_t BunzoRank() const { return _bunzoRank; }
    std::int32_t BunzoID() const { return _bunzoID; }
    std::int32_t LastAnimation() const { return _lastAnimation; }
    float TimeToChange() const { return _timeToChange; }
    float AnimationTimer() const { return _animationTimer; }
    const Engine::Tween& MoveTween() const { return _moveTween; }

    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    // Starts the slide of `models` to local (0, y, 0), killing the one before.
    Engine::Tween& Slide(float y, float duration, float delay, bool rising);
    void ScaleCanvas(float scale, float duration);
    void StartBehaving();
    float DrawIdleSeconds();
    std::int32_t DrawIdleAnimation();

    bool _canBehave = false;
    std::int32_t _bunzoRank = 0;
    std::int32_t _bunzoID = 0;
    std::int32_t _lastAnimation = -1;
    float _timeToChange = 0.f;
    float _animationTimer = 0.f;
    Engine::Tween _moveTween;
    Engine::Tween _canvasTween;
    Engine::Random _random{0x9E3779B97F4A7C15ull};
};

} // namespace Scrumble::Game
