/*
 * Runs the main menu's entrance animation and passes its buttons on to the match flow, the
 * settings and the level selector. Enabling the panel connects it to coin changes and to the
 * interface tick, and disabling it undoes both and stops the logo. Show restarts the entrance from
 * scale 0 each time. _logoTween holds whichever logo animation is current, so killing that one
 * handle is enough to stop it.
 */
#include "ui/PanelMenu.h"

#include <string>

#include "core/EventsManager.h"
#include "core/GameTick.h"
#include "core/PlayerManager.h"
#include "engine/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/IMatchFlow.h"
#include "ui/MenuDirector.h"
#include "ui/PanelLevelSelector.h"
#include "ui/PanelSettings.h"
#include "ui/widgets/FlexibleUIButton.h"

namespace Scrumble::Game::UI {

void PanelMenu::OnEnable() {
    EventsManager::OnGoldUpdated.Subscribe(this, &PanelMenu::UpdateCoinsLabel);
    GameTick::Register(TickPhase::Interface, this, &PanelMenu::AnswerBack);
}

// Each call mirrors one in OnEnable and must name the same phase and method. The kill is needed
// because the breathing loop has no end of its own.
void PanelMenu::OnDisable() {
    EventsManager::OnGoldUpdated.Unsubscribe(this, &PanelMenu::UpdateCoinsLabel);
    GameTick::Unregister(TickPhase::Interface, this, &PanelMenu::AnswerBack);
    _logoTween.Kill();
}

void PanelMenu::Setup() {
    if (panelLevelSelector) panelLevelSelector->Setup();
    UpdateCoinsLabel();
}

// The argument is ignored and the total is read from PlayerManager, so Setup can call this without
// a value.
void PanelMenu::UpdateCoinsLabel(std::int32_t /*gold*/) {
    if (goldText && PlayerManager::instance) goldText->text = std::to_string(PlayerManager::instance->Coins());
}

void PanelMenu::Show(float delay) {
    // The level selector is closed first, so the menu does not come back with the list still open.
    if (panelLevelSelector) panelLevelSelector->Hide();
    PanelTransitions::Show(delay);
    if (logo) logo->transform().SetLocalScale(glm::vec3(0.f));
    if (playButton) {
        playButton->transform().SetLocalScale(glm::vec3(0.f));
        // Presses are refused until the pop below completes and sets this back to true.
        playButton->interactable = false;
    }
    // An earlier Show may have left a pop or an endless loop running on the logo; it must stop
    // before the handle is overwritten.
    _logoTween.Kill();
    if (logo) {
        Engine::Transform* logoTransform = &logo->transform();
        _logoTween = Engine::Tweens::Scale(logoTransform, glm::vec3(1.f), 0.2f)
                         .SetDelay(0.2f)
                         .SetEase(Engine::Ease::OutBack)
                         .OnComplete([this, logoTransform] {
                             // Once the pop ends, the handle passes to the breathing loop, so a
                             // later Kill reaches the loop and not the finished pop.
                             _logoTween = Engine::Tweens::Scale(logoTransform, glm::vec3(1.2f), 3.f)
                                              .SetEase(Engine::Ease::InOutSine)
                                              .SetLoops(-1, Engine::LoopType::Yoyo);
                         });
    }
    if (playButton) {
        UITools::FlexibleUIButton* button = playButton;
        Engine::Tweens::Scale(&button->transform(), glm::vec3(1.f), 0.2f)
            .SetDelay(0.2f)
            .SetEase(Engine::Ease::OutBack)
            .OnComplete([button] { button->interactable = true; });
    }
}

void PanelMenu::PlayButton() {
    // The match is requested from the fade's callback rather than at the press.
    MenuDirector::FadeThen(1.f, [] { IMatchFlow::RequestStartGame(); });
}

void PanelMenu::PlayDevButton() {
    if (panelLevelSelector) panelLevelSelector->Show(0.f);
}

void PanelMenu::OpenSettings() {
    if (panelSettings) panelSettings->Show(0.f);
}

void PanelMenu::AnswerBack() {
    // Switched off earlier in this phase: the back key is no longer its.
    if (!IsActiveAndEnabled() || !Engine::Input::GetActionDown(Engine::InterfaceAction::Back)) return;
    // One press closes at most one panel. With both open the settings go first and the level
    // selector needs a second press; with neither open the key does nothing here.
    if (panelSettings && panelSettings->isShowing) panelSettings->Hide();
    else if (panelLevelSelector && panelLevelSelector->isShowing) panelLevelSelector->Hide();
}

void PanelMenu::RemapReferences(const Engine::CloneMap& map) {
    PanelTransitions::RemapReferences(map);
    // The tween handle is not a reference to remap; only the widget and panel pointers are listed.
    map.Remap(goldText, logo, playButton, panelSettings, panelLevelSelector);
}

} // namespace Scrumble::Game::UI
