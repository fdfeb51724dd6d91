#pragma once
// ---------------------------------------------------------------------------
// PanelPause: the HUD's pause panel — resume, retry, or go home.
//
// It opens from the HUD's pause button, Escape, the back key, pad B or Start,
// the window losing focus and the playing pad being pulled out, but only while a match or the tutorial runs. While it is
// shown the game's time stands still (GameManager::DoPause); whatever hides
// it — its own buttons, the HUD being shown again, the HUD switching off —
// gives the time back, so the game is never left frozen. Its own fades run
// on real time, and so does the screen fade of retry and home, which covers
// the screen before the game moves again.
// ---------------------------------------------------------------------------
#include "ui/PanelTransitions.h"

namespace Scrumble::Game::UI {

class PanelPause : public Engine::Behaviour<PanelPause, PanelTransitions> {
public:
    using PanelTransitions::Hide;

    // Shows the panel and stops the game's time, if a match is under way and it is not open yet.
    void Open();
    bool IsOpen() const { return isShowing; }
    // Bound to the panel's buttons.
    void Resume();
    void RetryLevel();
    void ReturnHome();

    // Hiding the panel, by any caller, gives the game its time back.
    void Hide(bool obligue, float delay = 0.f) override;
    void OnDisable() override;

    // Whether this panel holds the game's time stopped.
    bool HoldsTime() const { return _holdsTime; }

private:
    void ReleaseTime();

    bool _holdsTime = false;
};

} // namespace Scrumble::Game::UI
