/*
 * Plays a looping hand that shows the player a tap, a slide or both, with an optional line of
 * text. A gesture method has Prepare put the hand back at its start and renew that gesture's
 * sequence, appends the fades, wrist turn and finger moves, and ends with Loop. The gestures keep
 * separate sequences but move the same hand, and Prepare kills only the one it is given, so stop a
 * different gesture before starting the next. Stopping leaves the hand as it was; hiding it is a
 * separate call.
 */
#include "ui/HandTutorial.h"

#include "core/EventsManager.h"
#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UiPlace.h"

namespace Scrumble::Game::UI {

Engine::Tween HandTutorial::FadeHand(float to, float duration) const {
    // Without a container a tween that changes nothing takes the same time, so callers can append
    // the result unchecked and the gesture keeps its timing.
    if (!handContainer) return Engine::Tweens::To<float>(nullptr, [] { return 0.f; }, [](float) {}, 0.f, duration);
    return Engine::Tweens::Fade(handContainer, to, duration);
}

Engine::Tween HandTutorial::TurnWrist() const {
    if (!wristPivot) return Engine::Tweens::To<float>(nullptr, [] { return 0.f; }, [](float) {}, 0.f, 0.3f);
    return Engine::Tweens::Rotate(&wristPivot->transform(), glm::vec3(30.f, 0.f, 0.f), 0.3f);
}

Engine::Tween HandTutorial::MoveFinger(const glm::vec3& to, float duration) const {
    // The lambdas hold this pointer, not the member, so a running tween keeps its target if
    // fingerPivot changes. Positions are read and written in world space, so the target must be
    // too.
    Engine::RectTransform* finger = fingerPivot;
    if (!finger) return Engine::Tweens::To<float>(nullptr, [] { return 0.f; }, [](float) {}, 0.f, duration);
    return Engine::Tweens::To<glm::vec3>(
        finger, [finger] { return UiPlace::WorldPosition(*finger); },
        [finger](glm::vec3 p) { UiPlace::SetWorldPosition(*finger, p); }, to, duration);
}

// Resets what a stopped gesture may have left halfway: finger position, wrist angle and opacity.
// Returns the slot itself, so callers append to the member that the Kill methods later stop.
Engine::Sequence& HandTutorial::Prepare(const glm::vec3& posInit, Engine::Sequence& slot) {
    if (fingerPivot) UiPlace::SetWorldPosition(*fingerPivot, posInit);
    if (wristPivot) wristPivot->transform().SetLocalEulerAngles(glm::vec3(0.f));
    if (handContainer) handContainer->alpha = 0.f;
    slot.Kill();
    slot = Engine::Tweens::Sequence(this);
    return slot;
}

// Called after the last step is appended, so the repeat covers the whole gesture.
void HandTutorial::Loop(Engine::Sequence& sequence) { sequence.SetLoops(-1, Engine::LoopType::Restart); }

void HandTutorial::SetHandClick(const glm::vec3& posInit) {
    Engine::Sequence& s = Prepare(posInit, handSeqClick);
    s.Append(FadeHand(1.f, 0.3f)).Append(TurnWrist()).Append(FadeHand(0.f, 0.3f));
    Loop(s);
}

void HandTutorial::SetHandSlide(const glm::vec3& posInit, const glm::vec3& posEnd) {
    Engine::Sequence& s = Prepare(posInit, handSeqSlide);
    s.Append(FadeHand(1.f, 0.3f)).Append(MoveFinger(posEnd, 1.f)).Append(FadeHand(0.f, 0.3f));
    Loop(s);
}

void HandTutorial::SetHandSlide(const glm::vec3& posInit, const std::vector<glm::vec3>& sequencePos) {
    Engine::Sequence& s = Prepare(posInit, handSeqSlide);
    s.Append(FadeHand(1.f, 0.3f));
    // A move takes 1 whatever its distance, so far points are crossed faster. Three points give
    // 0.3 + 3 + 0.3 = 3.6 a round; an empty list just fades the hand in and out on the spot.
    for (const glm::vec3& p : sequencePos) s.Append(MoveFinger(p, 1.f));
    s.Append(FadeHand(0.f, 0.3f));
    Loop(s);
}

void HandTutorial::SetHandClickAndSlide(const glm::vec3& posInit, const glm::vec3& posEnd) {
    // The explicit vector selects the other overload; passing posEnd itself would call this method
    // again without end.
    SetHandClickAndSlide(posInit, std::vector<glm::vec3>{posEnd});
}

void HandTutorial::SetHandClickAndSlide(const glm::vec3& posInit, const std::vector<glm::vec3>& sequencePos) {
    Engine::Sequence& s = Prepare(posInit, handSeqClickAndSlide);
    s.Append(FadeHand(1.f, 0.3f)).Append(TurnWrist());
    for (const glm::vec3& p : sequencePos) s.Append(MoveFinger(p, 1.f));
    // The return to posInit takes no time and comes after the fade-out, so the jump back is not
    // seen.
    s.Append(FadeHand(0.f, 0.3f)).Append(MoveFinger(posInit, 0.f));
    Loop(s);
}

void HandTutorial::PlaceHint(const glm::vec3& posInit) {
    if (!textContainer) return;
    if (auto* box = textContainer->GetComponent<Engine::RectTransform>()) {
        const glm::vec3 current = UiPlace::WorldPosition(*box);
        // The box keeps its own z, so the hint moves on screen without changing depth.
        UiPlace::SetWorldPosition(*box, glm::vec3(posInit.x, posInit.y, current.z));
    }
}

void HandTutorial::TapWithText(const glm::vec3& posInit, const std::string& text) {
    EventsManager::CastSoundCue(SoundCue::Ui(SoundCue::Kind::TutorialHint));
    if (tutorialText) tutorialText->text = text;
    if (textContainer) {
        // Starts from transparent even if an earlier hint is still showing, so the new text fades
        // in.
        textContainer->alpha = 0.f;
        Engine::Tweens::Fade(textContainer, 1.f, 0.3f);
    }
    PlaceHint(posInit);
    SetHandClick(posInit);
}

void HandTutorial::ClickAndSlideWithText(const glm::vec3& posInit, const glm::vec3& posEnd, const std::string& text) {
    EventsManager::CastSoundCue(SoundCue::Ui(SoundCue::Kind::TutorialHint));
    if (textContainer) textContainer->alpha = 0.f;
    if (tutorialText) tutorialText->text = text;
    PlaceHint(posInit);
    if (textContainer) Engine::Tweens::Fade(textContainer, 1.f, 0.3f);
    SetHandClickAndSlide(posInit, posEnd);
}

// Takes pointers so that the members themselves are killed, not copies; they must not be null. The
// text is emptied, but the opacity of its container stays.
void HandTutorial::StopHint(std::initializer_list<Engine::Sequence*> loops) {
    if (tutorialText) tutorialText->text.clear();
    for (Engine::Sequence* loop : loops) loop->Kill();
}

void HandTutorial::KillTweenClick() { StopHint({&handSeqClick}); }

void HandTutorial::KillTweenSlide() { StopHint({&handSeqSlide}); }

void HandTutorial::KillTweenClickAndSlide() { StopHint({&handSeqClickAndSlide}); }

void HandTutorial::KillAllTween() { StopHint({&handSeqClick, &handSeqSlide, &handSeqClickAndSlide}); }

void HandTutorial::ForceHide() {
    // Takes effect at once, but a gesture still looping would fade the hand in again, so kill it
    // first. The same holds for HideHand.
    if (handContainer) handContainer->alpha = 0.f;
}

void HandTutorial::HideHand() {
    if (handContainer) Engine::Tweens::Fade(handContainer, 0.f, 0.3f);
}

void HandTutorial::RemapReferences(const Engine::CloneMap& map) {
    // Points a clone's references at its own objects instead of the source's. A new reference
    // field must be added here as well.
    map.Remap(handContainer, textContainer, tutorialText, fingerPivot, wristPivot);
}

} // namespace Scrumble::Game::UI
