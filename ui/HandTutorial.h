#pragma once
// ---------------------------------------------------------------------------
// HandTutorial: the animated hand that shows the player where to touch.
//
// Three endless loops, each a tween sequence of its own: a tap in place
// (fade in, the wrist tips forward, fade out: 0.9 s), a slide along a path
// (fade in, one second per point, fade out), and a tap followed by a slide
// (which jumps back to the start at the end of each loop). Every loop starts
// with the finger at its first position, the wrist straight and the hand
// transparent; each loop restarts from those same values. A new loop of a
// kind replaces the running loop of that kind; loops of different kinds are
// not stopped by each other. Stopping empties the hint text but leaves the
// hint box's alpha as it is.
//
// Positions are world positions of interface elements, which on a screen
// canvas are screen pixels (see UiPlace).
// ---------------------------------------------------------------------------
#include <initializer_list>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/tween/Sequence.h"
#include "ui/UiForward.h"

namespace Scrumble::Game::UI {

class HandTutorial : public Engine::Behaviour<HandTutorial> {
public:
    Engine::CanvasGroup* handContainer = nullptr; // the hand picture; its alpha fades the hand
    Engine::CanvasGroup* textContainer = nullptr; // the hint's box, placed at the hand
    Engine::Text* tutorialText = nullptr;
    Engine::RectTransform* fingerPivot = nullptr; // the finger's point
    Engine::RectTransform* wristPivot = nullptr;  // turned for the tapping motion

    void SetHandClick(const glm::vec3& posInit);
    void SetHandSlide(const glm::vec3& posInit, const glm::vec3& posEnd);
    void SetHandSlide(const glm::vec3& posInit, const std::vector<glm::vec3>& sequencePos);
    void SetHandClickAndSlide(const glm::vec3& posInit, const glm::vec3& posEnd);
    void SetHandClickAndSlide(const glm::vec3& posInit, const std::vector<glm::vec3>& sequencePos);
    // The hint text at the position, and the tap loop there.
    void TapWithText(const glm::vec3& posInit, const std::string& text);
    void ClickAndSlideWithText(const glm::vec3& posInit, const glm::vec3& posEnd, const std::string& text);

    void KillTweenClick();
    void KillTweenSlide();
    void KillTweenClickAndSlide();
    void KillAllTween();
    // Hides the hand at once / fades it out over 0.3 s.
    void ForceHide();
    void HideHand();

    const Engine::Sequence& ClickLoop() const { return handSeqClick; }
    const Engine::Sequence& SlideLoop() const { return handSeqSlide; }
    const Engine::Sequence& ClickAndSlideLoop() const { return handSeqClickAndSlide; }

    void RemapReferences(const Engine::CloneMap& map) override;

private:
    // The common start of every loop; returns the new, empty sequence stored in `slot`.
    Engine::Sequence& Prepare(const glm::vec3& posInit, Engine::Sequence& slot);
    Engine::Tween FadeHand(float to, float duration) const;
    Engine::Tween TurnWrist() const;
    Engine::Tween MoveFinger(const glm::vec3& to, float duration) const;
    void PlaceHint(const glm::vec3& posInit);
    static void Loop(Engine::Sequence& sequence);
    // Clears the hint's text and stops the given loops.
    void StopHint(std::initializer_list<Engine::Sequence*> loops);

    Engine::Sequence handSeqClick;
    Engine::Sequence handSeqSlide;
    Engine::Sequence handSeqClickAndSlide;
};

} // namespace Scrumble::Game::UI
