#pragma once
// ---------------------------------------------------------------------------
// PanelTransitions: the base of every panel — how a panel appears and
// disappears.
//
// A panel is inactive (its object switched off), shown (active, isShowing),
// or hiding (still active while its fade-out runs, isShowing already false,
// its deactivation pending). Show activates at once and animates by
// typeOpen; Hide animates by typeClose and deactivates afterwards:
//   None   instant: Show leaves the alpha as it is; Hide deactivates (after
//          `delay` when one is given).
//   Fade   the group alpha tweens 0 -> 1 (or to 0) over FadeTime, after
//          `delay`; a fading Hide deactivates FadeTime + delay + 0.1 s later
//          when DesactiveWhenHide, and `obligue` makes it instant.
//   Punch  Show fades in over half of FadeTime while the scale punches
//          by 0.1 and back; Hide is always instant.
// Deactivations are delayed calls in game time and are never cancelled: a
// Show that comes before a pending deactivation does not stop it. Each new
// alpha change stops the panel's previous alpha animation first, so a
// fade-in never fights a fade-out that is still running. Panels shown while
// the game is paused set ignoreTimeScale so their fades run on real time.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <functional>

#include "engine/Component.h"
#include "engine/tween/Tween.h"
#include "ui/UiForward.h"

namespace Scrumble::Game::UI {

class PanelTransitions : public Engine::Behaviour<PanelTransitions> {
public:
    enum class TypeTransitions : std::int32_t { None = 0, Fade = 1, Punch = 2 };

    Engine::CanvasGroup* panel = nullptr; // its alpha is what the fades animate
    TypeTransitions typeOpen = TypeTransitions::None;
    TypeTransitions typeClose = TypeTransitions::None;
    float FadeTime = 0.3f;         // seconds of the fades and of the punch
    bool DesactiveWhenHide = true; // a fading Hide deactivates the panel afterwards
    bool isShowing = false;        // true from Show until the next Hide
    bool ignoreTimeScale = false;  // fades run on real time (panels of the paused game)

    virtual void Hide();
    virtual void Hide(bool obligue, float delay = 0.f);
    virtual void Show(float delay = 0.f);
    // Show(delay), then Hide() timeToHide seconds after this call.
    virtual void ShowWithHide(float timeToHide, float delay = 0.f);
    // Deactivates the panel's object; the target of the delayed calls of Hide.
    void DesactiveInTime();

    void RemapReferences(const Engine::CloneMap& map) override;

protected:
    // Covers the screen with the menu's fade, runs `action` under it, then hides this panel (if it
    // still exists by then).
    void FadeThenHide(float duration, std::function<void()> action);

private:
    void SetAlpha(float alpha);
    void FadeAlpha(float to, float duration, float delay);
    void ScheduleDeactivation(float seconds);

    Engine::Tween _alphaTween;
    Engine::Tween _punchTween;
};

} // namespace Scrumble::Game::UI
