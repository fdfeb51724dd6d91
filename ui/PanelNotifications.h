#pragma once
// ---------------------------------------------------------------------------
// PanelNotifications: one short message at a time over the game.
//
// A notice fades in (0.5 s), stays `duration` seconds and fades out (0.5 s);
// its box stays active at alpha 0 afterwards. A toast fades in and out
// (0.5 s each) while it rises 150 units from 0.1 s to 2.6 s (ease OutCubic),
// and then its box is switched off. There is one message box: a new message
// replaces the current one and always fades in again from nothing; a new
// notice leaves a toast's rise running (the rise still moves the box and
// switches it off when it ends), a new toast stops the old rise where it
// stands. Heights are local units of the canvas, from its centre.
// ---------------------------------------------------------------------------
#include <string>

#include "engine/Component.h"
#include "engine/tween/Tween.h"
#include "ui/UiForward.h"

namespace Scrumble::Game::UI {

class PanelNotifications : public Engine::Behaviour<PanelNotifications> {
public:
    Engine::Text* notificationText = nullptr;
    Engine::CanvasGroup* notification = nullptr;      // the message box: alpha, activation, placement
    Engine::RectTransform* notificationPos = nullptr; // its x is copied to the box

    void ShowNotification(const std::string& text, float duration, float newYPos = 0.f);
    void ShowToast(const std::string& text, float newYPos = 0.f);
    // Takes the current message away at once (a screen left mid-notice must not carry it along).
    void Clear();

    const Engine::Tween& AlphaTween() const { return notificationAlphaTween; }
    const Engine::Tween& MoveTween() const { return notificationMoveTween; }

    void RemapReferences(const Engine::CloneMap& map) override;

private:
    // The fade-in, which schedules the fade-out after `delay` seconds once it completes.
    Engine::Tween GetNotificationAlphaTween(float delay);
    Engine::Tween GetNotificationMoveTween();
    void Present(const std::string& text, float newYPos);
    Engine::RectTransform* Box() const;

    Engine::Tween notificationAlphaTween;
    Engine::Tween notificationMoveTween;
};

} // namespace Scrumble::Game::UI
