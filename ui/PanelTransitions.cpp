/*
 * Shows and hides a panel by combining an alpha tween, a scale punch and delayed switching-off of
 * its object. SetAlpha and FadeAlpha share _alphaTween and kill it before they act, so the last
 * request wins. The short forms end in the two-argument Hide, which is virtual, so a subclass that
 * overrides it also catches timed hides and those after a screen fade.
 */
#include "ui/PanelTransitions.h"

#include "core/EventsManager.h"
#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/MenuDirector.h"

namespace Scrumble::Game::UI {

void PanelTransitions::SetAlpha(float alpha) {
    _alphaTween.Kill();
    if (panel) panel->alpha = alpha;
}

void PanelTransitions::FadeAlpha(float to, float duration, float delay) {
    // Stops the old tween even when there is no panel to fade.
    _alphaTween.Kill();
    if (!panel) return;
    _alphaTween = Engine::Tweens::Fade(panel, to, duration).SetDelay(delay).SetIgnoreTimeScale(ignoreTimeScale);
}

void PanelTransitions::ScheduleDeactivation(float seconds) {
    // Zero or less switches the object off within this call, not through a delayed one.
    if (seconds > 0.f) Invoke([this] { DesactiveInTime(); }, seconds);
    else DesactiveInTime();
}

void PanelTransitions::Show(float delay) {
    gameObject()->SetActive(true);
    isShowing = true;
    EventsManager::CastSoundCue(SoundCue::Ui(SoundCue::Kind::PageOpen));
    switch (typeOpen) {
    case TypeTransitions::Fade:
        SetAlpha(0.f);
        // The alpha was set to 0 just before, so the panel stays invisible for the whole delay
        // although its object is active.
        FadeAlpha(1.f, FadeTime, delay);
        break;
    case TypeTransitions::Punch:
        SetAlpha(0.f);
        FadeAlpha(1.f, FadeTime * 0.5f, delay);
        // A punch still running would make the new one swing around a grown scale.
        _punchTween.Kill(true);
        _punchTween = Engine::Tweens::PunchScale(&transform(), glm::vec3(0.1f), FadeTime, 0, 1.f)
                          .SetDelay(delay)
                          .SetIgnoreTimeScale(ignoreTimeScale);
        break;
    default:
        break;
    }
}

void PanelTransitions::Hide() { Hide(false, 0.f); }

void PanelTransitions::Hide(bool obligue, float delay) {
    switch (typeClose) {
    case TypeTransitions::Punch:
        // This case reads neither delay nor DesactiveWhenHide.
        SetAlpha(0.f);
        DesactiveInTime();
        break;
    case TypeTransitions::Fade:
        if (!obligue) {
            FadeAlpha(0.f, FadeTime, delay);
            // With the default FadeTime of 0.3 and no delay this fires after 0.4 seconds; the
            // extra 0.1 leaves room for the fade to finish.
            if (DesactiveWhenHide) Invoke([this] { DesactiveInTime(); }, FadeTime + delay + 0.1f);
        } else {
            SetAlpha(0.f);
            if (DesactiveWhenHide) ScheduleDeactivation(delay);
        }
        break;
    case TypeTransitions::None:
        ScheduleDeactivation(delay);
        break;
    default:
        break;
    }
    isShowing = false;
}

void PanelTransitions::ShowWithHide(float timeToHide, float delay) {
    Show(delay);
    // Counted from this call, not from the end of the delay: a delay of 1 and a timeToHide of 3
    // leave 2 seconds, fade-in included.
    Invoke([this] { Hide(); }, timeToHide);
}

void PanelTransitions::DesactiveInTime() { gameObject()->SetActive(false); }

void PanelTransitions::FadeThenHide(float duration, std::function<void()> action) {
    // The lambda holds a Ref and tests it after the action, since the panel may be destroyed
    // during the fade or by the action itself. The action runs either way.
    MenuDirector::FadeThen(duration, [self = Engine::Ref<PanelTransitions>(this), action = std::move(action)] {
        action();
        if (self) self->Hide();
    });
}

void PanelTransitions::RemapReferences(const Engine::CloneMap& map) { map.Remap(panel); }

} // namespace Scrumble::Game::UI
