#pragma once
// ---------------------------------------------------------------------------
// PanelMenu: the main menu — the logo, the coin count, the play button, and
// the ways to the level selector and the settings.
//
// Every Show pops the logo and the play button in from nothing after 0.2 s
// (0.2 s each, ease OutBack); the play button can be pressed once its pop
// is over, 0.4 s after Show, and the logo then breathes (1 -> 1.2 -> 1, 3 s
// each way) until the menu hides. While the menu is active the coin label
// follows the hub's OnGoldUpdated, always showing the profile's total.
// Play covers the screen with a 1 s fade and starts a match. Escape, the
// back key or pad B closes the settings or the level selector when one is open.
// ---------------------------------------------------------------------------
#include <cstdint>

#include "engine/tween/Tween.h"
#include "ui/PanelTransitions.h"
#include "ui/UiForward.h"

namespace Scrumble::Game::UI {

class PanelLevelSelector;
class PanelSettings;

class PanelMenu : public Engine::Behaviour<PanelMenu, PanelTransitions> {
public:
    Engine::Text* goldText = nullptr;
    Engine::Image* logo = nullptr;
    UITools::FlexibleUIButton* playButton = nullptr;
    PanelSettings* panelSettings = nullptr;
    PanelLevelSelector* panelLevelSelector = nullptr;

    // Called once by the menu director when it is created.
    void Setup();
    void Show(float delay = 0.f) override;
    // Bound to the play button: a 1 s fade, then a match.
    void PlayButton();
    // Bound to the levels button: opens the level selector.
    void PlayDevButton();
    // Bound to the settings button.
    void OpenSettings();

    const Engine::Tween& LogoTween() const { return _logoTween; }

    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    // Backs out of the settings or the level selector on the back key (the tick list's interface phase).
    void AnswerBack();
    void UpdateCoinsLabel(std::int32_t gold = 0);

    Engine::Tween _logoTween;
};

} // namespace Scrumble::Game::UI
