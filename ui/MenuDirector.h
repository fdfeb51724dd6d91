#pragma once
// ---------------------------------------------------------------------------
// MenuDirector: owns the panels and switches them as a match begins and
// ends. The match director, the player's kart, the panels and the tutorial
// reach it through `instance`.
//
// Screen flow (a fade of d seconds covers the screen for d seconds, runs its
// action, and uncovers it for d seconds):
//   start of the menu scene   main menu shown, HUD and tutorial overlay hidden
//   play (main menu)          fade 1 s -> match director starts a match:
//                             StartGame() for the tutorial, else CountDown()
//   a level of the selector   no fade -> match director -> CountDown()
//   CountDown()               HUD with "3", "2", "1", "Go!"; state Game at 4.2 s
//   a match ends              GameOver() at once (HUD widgets off), then a 0.5 s
//                             fade -> Cinematic(win): state Menu, result shown
//   result: play again        fade 0.5 s -> a new match
//   result / pause: home      fade 0.5 s -> ReturnHome(): state Menu, main menu
//   pause: retry              fade 0.5 s -> match director's RepeatLevel
// The director keeps no state beyond its panel references; the match state
// is the match director's. The canvas matches the reference height on
// screens of normal proportions and the reference width on tall ones, so
// the 1080-unit-wide layout always fits across; a resized window switches
// between the two at once.
// ---------------------------------------------------------------------------
#include <functional>

#include "engine/Component.h"
#include "ui/UiForward.h"

namespace Scrumble::Game::UI {

class PanelCinematic;
class PanelFade;
class PanelGame;
class PanelMenu;
class PanelNotifications;
class PanelTutorial;

class MenuDirector : public Engine::Behaviour<MenuDirector> {
public:
    static inline MenuDirector* instance = nullptr;

    Engine::CanvasScaler* canvasScaler = nullptr;
    PanelMenu* panelMenu = nullptr;
    PanelGame* panelGame = nullptr;
    PanelCinematic* panelCinematic = nullptr;
    PanelTutorial* panelTutorial = nullptr;
    PanelNotifications* panelNotifications = nullptr;
    PanelFade* panelFade = nullptr;

    // Panels for a match without count-down (the tutorial, a repeated level).
    void StartGame();
    // Panels for a normal match, with the HUD's count-down.
    void CountDown();
    // The result screen of a match.
    void Cinematic(bool win);
    // Back to the main menu.
    void ReturnHome();
    // Hides the HUD's match widgets the moment a match ends.
    void GameOver();
    // Covers the screen with the fade panel for `duration` seconds and runs `action` under it; runs it at
    // once when there is no director or fade panel to run it under.
    static void FadeThen(float duration, std::function<void()> action);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    // Follows the screen's proportions as the window is resized (the tick list's screen phase).
    void MatchCanvasToScreen();
};

} // namespace Scrumble::Game::UI
