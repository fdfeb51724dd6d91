#pragma once
// ---------------------------------------------------------------------------
// PanelGame: the in-game HUD, shown during a match and during the tutorial.
//
// It is the game's touch surface: a finger going down, moving and lifting on
// the panel becomes the hub's OnPress, OnDrag and OnRelease, which steer the
// player's kart, and a short, still touch (released sooner than tapMaxTime
// after the press, having moved less than tapMaxDistance pixels) raises
// OnTap just before its OnRelease. A touch that starts on a button of the
// HUD belongs to that button and raises nothing.
//
// It runs the count-down that opens a normal match: 1 s of nothing, then
// "3", "2", "1" and "Go!" each popping in (0.2 s) and shrinking away
// (0.6 s), each number tilted 10 degrees further; when "Go!" has shrunk the
// match state becomes Game (4.2 s after IntroCountDown). Only one pop or
// shrink is held in _countdownTween, so killing it (HideContainers, or the
// panel switching off) stops the count-down for good and the state stays.
//
// It mirrors the player's power-up (icon and a radial fill of the time
// left, written by the player's kart) and shows one rank badge per kart,
// crossed out when that kart falls. The pause panel belongs to the HUD (its
// button, Escape, the back key, pad B or Start, the window losing focus and
// the playing pad being pulled out open it; Escape, B and Start close it
// again) but lies above every overlay of the match; it is hidden whenever the HUD switches off.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "core/PointerEventData.h"
#include "core/Structs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerHandlers.h"
#include "karts/IPowerUpHud.h"
#include "ui/PanelTransitions.h"
#include "ui/UiForward.h"

class RankItem;

namespace Scrumble::Game::UI {

class PanelPause;

class PanelGame : public Engine::Behaviour<PanelGame, PanelTransitions>,
                  public Engine::IPointerDownHandler,
                  public Engine::IPointerUpHandler,
                  public Engine::IDragHandler,
                  public Bunzo::IPowerUpHud {
public:
    Engine::Text* levelText = nullptr;
    Engine::Text* roundCountDown = nullptr;
    Engine::Image* powerUpFilled = nullptr;
    UITools::FlexibleUIButton* powerUpButton = nullptr;
    UITools::FlexibleUIButton* pauseButton = nullptr;
    Engine::RectTransform* centerContainer = nullptr;
    Engine::RectTransform* topContainer = nullptr;
    Engine::RectTransform* rankingContainer = nullptr;
    PanelPause* panelPause = nullptr;
    std::vector<const Engine::Sprite*> powerUpIcons; // by PowerUpType value: 0 None .. 5 Trampoline
    std::vector<RankItem*> rankItems;                // by BunzoId: 0 the player, i computer kart i

    void Show(float delay = 0.f) override;
    // Shows the HUD and runs the opening count-down.
    void IntroCountDown();
    // Hides the match widgets and stops the count-down; the rank strip stays.
    void HideContainers();
    // Shows the icon of the held power-up with a full timer.
    void SetPowerUpButton(Structs::PowerUpType powerUpType) override;
    // The remaining fraction of the running power-up's time.
    void UpdatePowerUp(float fillAmount) override;
    // Fires the held power-up; bound to the power-up button.
    void UsePowerUp();
    // Crosses out the rank badge of the kart that fell.
    void PlayerFall(std::int32_t bunzoId);
    // Opens the pause panel; bound to the pause button.
    void PauseGame();

    bool CountingDown() const { return _countdownTween.IsActive(); }

    void OnPointerDown(const Engine::PointerEventData& eventData) override;
    void OnDrag(const Engine::PointerEventData& eventData) override;
    void OnPointerUp(const Engine::PointerEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    // The keys of the frame: pause and resume, and a pulled-out pad (the tick list's interface phase).
    void AnswerKeys();
    // Lines the rank badges in use up in the middle of the strip, which fits around them.
    void ArrangeRankItems();
    void TweenCountdown(std::int32_t countdown, bool isIntro, Engine::Text* countdownText, float delay);
    static PointerEventData ToHub(const Engine::PointerEventData& eventData);

    float _tapTime = 0.f;
    glm::vec2 _pressPos{0.f};
    Engine::Tween _countdownTween;
};

} // namespace Scrumble::Game::UI
