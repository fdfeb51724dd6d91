/*
 * Runs the HUD during a match. Show fills in the karts and the level name and then fades the panel
 * in; IntroCountDown does the same and starts TweenCountdown, which calls itself down to "Go!" and
 * then sets the match to its Game state. Touches are passed on through EventsManager, while keys
 * are read in a tick handler that is registered as long as the panel is enabled. The pause panel
 * is a separate object that this one opens, and closes again on Show and OnDisable.
 */
#include "ui/PanelGame.h"

#include <string>

#include "ai/AIManager.h"
#include "karts/BunzoAIController.h"
#include "core/EventsManager.h"
#include "core/MatchState.h"
#include "core/GameInfoManager.h"
#include "core/GameTick.h"
#include "engine/GameObject.h"
#include "engine/MathUtil.h"
#include "engine/Time.h"
#include "engine/platform/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "karts/PlayerController.h"
#include "ui/PanelPause.h"
#include "ui/widgets/FlexibleUIButton.h"
#include "ui/widgets/RankItem.h"

namespace Scrumble::Game::UI {

// Converts between two types of the same name: the engine's event comes in, and the game's own,
// with just position, press position and pointer id, goes out to the listeners.
PointerEventData PanelGame::ToHub(const Engine::PointerEventData& eventData) {
    return PointerEventData{eventData.position, eventData.pressPosition, eventData.pointerId};
}

// Prepares the whole HUD before the base class starts the transition, so nothing from the last
// match is seen fading in. Without a running match it falls back on the tutorial level.
void PanelGame::Show(float delay) {
    if (panelPause) panelPause->Hide();
    Engine::SetObjectActive(topContainer, true);
    Engine::SetObjectActive(centerContainer, true);

    const MatchState* director = MatchState::current;
    const std::int32_t level = director ? director->CurrentLevel() : MatchState::kTutorialLevel;
    if (level != 0) {
        Engine::SetObjectActive(rankingContainer, true);
        // A named empty list, so that `ais` has something to refer to when there is no AI manager.
        const std::vector<Bunzo::BunzoAIController*> noKarts;
        const auto& ais = director->aiManager ? director->aiManager->AiControllers() : noKarts;
        const std::size_t computerKarts = ais.size();
        for (std::size_t i = 0; i < rankItems.size(); ++i) {
            RankItem* item = rankItems[i];
            if (!item) continue;
            // The comparison includes equality because slot 0 is the player's. With 3 computer
            // karts, slots 0 to 3 are shown and slot 2 takes ais[1]; the remaining slots are
            // switched off.
            if (i <= computerKarts) {
                const Bunzo::BunzoController* kart =
                    i == 0 ? static_cast<const Bunzo::BunzoController*>(director->player) : ais[i - 1];
                item->Setup(kart ? kart->bunzoData.bunzoIcon : std::string());
                item->gameObject()->SetActive(true);
            } else {
                item->gameObject()->SetActive(false);
            }
        }
        // Must follow the loop, because it counts only the items that are active.
        ArrangeRankItems();
    } else {
        Engine::SetObjectActive(rankingContainer, false);
    }

    // Hides the number by size, so a Show without a countdown does not bring up an old digit.
    if (roundCountDown) roundCountDown->transform().SetLocalScale(glm::vec3(0.f));

    // The label names the level being played: a level chosen on the selector before the tutorial
    // was ever finished is still that level, not the tutorial.
    if (level == MatchState::kTutorialLevel) {
        if (levelText) levelText->text = "Tutorial";
        // Takes back the activation at the top of this method: the tutorial shows no level name.
        Engine::SetObjectActive(topContainer, false);
    } else if (levelText) {
        levelText->text = "Level " + std::to_string(level);
    }

    PanelTransitions::Show(delay);
}

// Centres the active icons in a row and fits the strip to them, taking the first icon's width for
// all. Four icons 104 wide give a spacing of 118 and a start at -0.5 * 118 * 3 = -177, so they
// stand at -177, -59, 59 and 177, and the strip becomes 4 * 118 + 22 = 494 wide.
void PanelGame::ArrangeRankItems() {
    std::vector<Engine::RectTransform*> shown;
    for (RankItem* item : rankItems) {
        if (!item || !item->gameObject()->ActiveSelf()) continue;
        if (auto* rect = item->GetComponent<Engine::RectTransform>()) shown.push_back(rect);
    }
    if (shown.empty() || !rankingContainer) return;
    const float spacing = shown.front()->sizeDelta.x + 14.f;
    const float first = -0.5f * spacing * static_cast<float>(shown.size() - 1);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        shown[i]->anchoredPosition = {first + spacing * static_cast<float>(i), 0.f};
    }
    rankingContainer->sizeDelta.x = spacing * static_cast<float>(shown.size()) + 22.f;
}

void PanelGame::IntroCountDown() {
    if (roundCountDown) {
        // The starting tilt for the digits. Each one turns a further -10 degrees, so 3 stands at
        // 5, 2 at -5 and 1 at -15.
        roundCountDown->transform().SetLocalRotation(Engine::EulerToQuat({0.f, 0.f, 15.f}));
        roundCountDown->transform().SetLocalScale(glm::vec3(0.f));
    }
    Show(0.f);
    TweenCountdown(3, true, roundCountDown, 1.f);
}

// Plays one step and calls itself for the next. A step grows for 0.2 s and shrinks for 0.6 s, so
// the intro takes about 1 + 4 * 0.8 = 4.2 s with its first delay. Without isIntro the zero is
// shown as a digit and the match state is left alone.
void PanelGame::TweenCountdown(std::int32_t countdown, bool isIntro, Engine::Text* countdownText, float delay) {
    if (!countdownText) return;
    Engine::Transform* t = &countdownText->transform();
    if (countdown != 0 || !isIntro) {
        countdownText->text = std::to_string(countdown);
        if (isIntro) t->SetLocalRotation(Engine::EulerToQuat({0.f, 0.f, -10.f}) * t->LocalRotation());
    } else {
        countdownText->text = "Go!";
        t->SetLocalRotation(Engine::EulerToQuat({0.f, 0.f, 15.f}));
        Engine::Tweens::LocalRotate(t, glm::vec3(0.f, 0.f, -15.f), 1.f).SetEase(Engine::Ease::InOutSine);
    }
    // Stops a step still under way, so a restarted countdown does not leave two of them scaling
    // the same text.
    _countdownTween.Kill();
    _countdownTween =
        Engine::Tweens::Scale(t, glm::vec3(1.f), 0.2f)
            .SetDelay(delay)
            .SetEase(Engine::Ease::OutBack)
            .OnStart([countdown, isIntro] {
                EventsManager::CastSoundCue(countdown == 0 && isIntro ? SoundCue::Ui(SoundCue::Kind::Go)
                                                                      : SoundCue::Ui(SoundCue::Kind::CountDown, countdown));
            })
            .OnComplete([this, t, countdown, isIntro, countdownText] {
                // The handle moves on to the shrinking half, so that a Kill from outside reaches
                // whichever half is running.
                _countdownTween = Engine::Tweens::Scale(t, glm::vec3(0.f), 0.6f)
                                      .SetEase(Engine::Ease::InOutSine)
                                      .OnComplete([this, countdown, isIntro, countdownText] {
                                          const std::int32_t next = countdown - 1;
                                          if (next >= 0) {
                                              TweenCountdown(next, isIntro, countdownText, 0.f);
                                          } else if (isIntro && MatchState::current) {
                                              MatchState::current->SetGameState(Structs::GameState::Game);
                                          }
                                      });
            });
}

// Leaves the rank strip in place. The countdown is stopped as well, because its end would set the
// match to the Game state.
void PanelGame::HideContainers() {
    Engine::SetObjectActive(topContainer, false);
    Engine::SetObjectActive(centerContainer, false);
    _countdownTween.Kill();
}

void PanelGame::OnEnable() { GameTick::Register(TickPhase::Interface, this, &PanelGame::AnswerKeys); }

void PanelGame::OnDisable() {
    // Needs the same phase, object and method as the registration in OnEnable to match it.
    GameTick::Unregister(TickPhase::Interface, this, &PanelGame::AnswerKeys);
    _countdownTween.Kill();
    // The pause lies above the match's overlays, outside the HUD: it goes when the HUD goes.
    if (panelPause && panelPause->gameObject()->ActiveSelf()) panelPause->Hide(true);
}

// Gives the faint icon and the timer over it the same sprite and refills the timer. A value
// without an entry in powerUpIcons gets a null sprite instead of reading past the end.
void PanelGame::SetPowerUpButton(Structs::PowerUpType powerUpType) {
    const auto index = static_cast<std::size_t>(powerUpType);
    const Engine::Sprite* icon = index < powerUpIcons.size() ? powerUpIcons[index] : nullptr;
    if (powerUpButton && powerUpButton->image) powerUpButton->image->sprite = icon;
    if (powerUpFilled) {
        powerUpFilled->sprite = icon;
        powerUpFilled->fillAmount = 1.f;
    }
}

// Changes the bright copy only; the faint icon below stays whole and shows through where the time
// is spent.
void PanelGame::UpdatePowerUp(float fillAmount) {
    if (powerUpFilled) powerUpFilled->fillAmount = fillAmount;
}

void PanelGame::UsePowerUp() {
    if (MatchState::current && MatchState::current->player) MatchState::current->player->OnTapPowerUp();
}

// The id is used directly as a slot index, so it has to follow the order in Show: 0 for the
// player, then the computer karts. Ids outside the list are ignored.
void PanelGame::PlayerFall(std::int32_t bunzoId) {
    if (bunzoId < 0 || static_cast<std::size_t>(bunzoId) >= rankItems.size()) return;
    if (RankItem* item = rankItems[static_cast<std::size_t>(bunzoId)]) item->Disable();
}

void PanelGame::PauseGame() {
    if (panelPause) panelPause->Open();
}

void PanelGame::OnPointerDown(const Engine::PointerEventData& eventData) {
    _tapTime = static_cast<float>(Engine::Time::GameTime());
    _pressPos = eventData.position;
    EventsManager::CastOnPress(ToHub(eventData));
}

void PanelGame::OnDrag(const Engine::PointerEventData& eventData) { EventsManager::CastOnDrag(ToHub(eventData)); }

void PanelGame::OnPointerUp(const Engine::PointerEventData& eventData) {
    const float elapsed = static_cast<float>(Engine::Time::GameTime()) - _tapTime;
    const glm::vec2 d = eventData.position - _pressPos;
    const GameInfoManager* info = GameInfoManager::instance;
    const float tapMaxTime = info ? info->gameplayParams.tapMaxTime : 0.f;
    const float tapMaxDistance = info ? info->gameplayParams.tapMaxDistance : 0.f;
    const PointerEventData hub = ToHub(eventData);
    // Squared lengths are compared, which saves the root: a move of (3, 4) counts as 25. Without a
    // GameInfoManager both limits are 0 and the strict comparisons let no tap through. The tap
    // goes out before the release, which follows in either case.
    if (elapsed < tapMaxTime && glm::dot(d, d) < tapMaxDistance * tapMaxDistance) EventsManager::CastOnTap(hub);
    EventsManager::CastOnRelease(hub);
}

void PanelGame::AnswerKeys() {
    // Switched off earlier in this phase (a button the focus pressed): the keys are no longer its.
    if (!panelPause || !IsActiveAndEnabled()) return;
    // Pulling out the pad that plays stops the match until the player is back.
    if (Engine::Input::DrivingPadLost()) {
        // Returns at once, so a key pressed in the same tick cannot close the pause that was just
        // opened.
        PauseGame();
        return;
    }
    using Engine::InterfaceAction;
    // Back and Pause do the same thing: they open the pause, or resume the match if it is already
    // open.
    if (Engine::Input::GetActionDown(InterfaceAction::Back) || Engine::Input::GetActionDown(InterfaceAction::Pause)) {
        if (panelPause->IsOpen()) panelPause->Resume();
        else panelPause->Open();
    }
}

// Losing the focus pauses, but getting it back does not resume; the player does that from the
// pause panel.
void PanelGame::OnApplicationFocus(bool focused) {
    if (!focused) PauseGame();
}

void PanelGame::OnApplicationPause(bool paused) {
    if (paused) PauseGame();
}

// Points a cloned HUD at its own children instead of the original's, so a new pointer field to an
// object in the HUD has to be added here. The sprites in powerUpIcons are shared images, not
// objects in the tree, and stay as they are.
void PanelGame::RemapReferences(const Engine::CloneMap& map) {
    PanelTransitions::RemapReferences(map);
    map.Remap(levelText, roundCountDown, powerUpFilled, powerUpButton, pauseButton, centerContainer,
              topContainer, rankingContainer, panelPause);
    // The loop variable is a reference to the pointer, so the entry in the list itself is
    // rewritten.
    for (RankItem*& item : rankItems) map.Remap(item);
}

} // namespace Scrumble::Game::UI
