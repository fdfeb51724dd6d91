#pragma once
// ---------------------------------------------------------------------------
// FlexibleUIButton: the button of every panel.
//
// Layout: the button is its object's rectangle; `image` is its picture (the
// HUD swaps it for the held power-up) and `buttonText` its optional label.
//
// Behaviour, a small state machine per button:
//   Idle --down (interactable)--> Pressed --up--> Idle
// Entering Pressed shrinks the button to `pressed` over `duration` (ease
// OutSine); leaving it grows it back to 1 (ease InSine), starting from
// wherever the shrink had got to. A click (down and up on the same button)
// runs OnClickEvent while the button is interactable. A button that is not
// interactable neither animates nor clicks, but it still takes the touches
// that land on it, so a press on it never reaches the screen below. A press
// that began while interactable always springs back on release, even if the
// button stopped being interactable meanwhile, and a button switched off
// mid-press is restored, so no button is ever left shrunk. The press
// animations run on real time: they answer the finger even while the game
// is paused.
//
// Look: OnSkinUI picks the skin's button style of `buttonTypes` and its
// variant for `buttonMode` (sprite, draw mode, tint) and shows or hides the
// label as the style says.
// ---------------------------------------------------------------------------
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/tween/Tween.h"
#include "engine/ui/PointerHandlers.h"
#include "ui/UiForward.h"
#include "ui/widgets/FlexibleUI.h"

namespace UITools {

class FlexibleUIText;

class FlexibleUIButton : public Engine::Behaviour<FlexibleUIButton, FlexibleUI>,
                         public Engine::IPointerDownHandler,
                         public Engine::IPointerUpHandler,
                         public Engine::IPointerClickHandler,
                         public Engine::IDragHandler {
public:
    // What a click does: listeners without arguments, run in the order they were added.
    // The list is shared and replaced whole on a change, so a click runs the list as it was
    // when it started (a listener may rebind the event, a panel switching screens) without
    // copying it.
    class ClickEvent {
    public:
        void AddListener(std::function<void()> listener);
        void RemoveAllListeners() { _listeners.reset(); }
        std::size_t ListenerCount() const { return _listeners ? _listeners->size() : 0; }
        void Invoke() const;

    private:
        std::shared_ptr<const std::vector<std::function<void()>>> _listeners;
    };

    enum class State { Idle, Pressed };

    FlexibleUIData::BUTTON_TYPES buttonTypes = FlexibleUIData::BUTTON_TYPES::None;
    bool interactable = true;
    ButtonMode buttonMode = ButtonMode::Default;
    bool hasPressTween = true;
    glm::vec3 pressed{0.9f, 0.9f, 1.f}; // local scale while pressed
    float duration = 0.1f;              // seconds of the press and of the release
    bool hasSound = true;
    SoundTapType soundTapType = SoundTapType::UIForward;
    Engine::CanvasGroup* canvasGroup = nullptr;
    Engine::Image* image = nullptr;
    FlexibleUIText* buttonText = nullptr;

    ClickEvent& OnClickEvent() { return m_OnClickEvent; }
    void SetOnClickEvent(ClickEvent clickEvent) { m_OnClickEvent = std::move(clickEvent); }
    State CurrentState() const { return _state; }

    void OnSkinUI() override;
    // Buttons keep the look they were built with.
    void Awake() override {}
    void OnDisable() override;

    void OnPointerDown(const Engine::PointerEventData& eventData) override;
    void OnPointerUp(const Engine::PointerEventData& eventData) override;
    void OnPointerClick(const Engine::PointerEventData& eventData) override;
    void OnDrag(const Engine::PointerEventData& eventData) override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    void ScaleTo(const glm::vec3& scale, Engine::Ease ease);

    Engine::Tween twButton;
    ClickEvent m_OnClickEvent;
    State _state = State::Idle;
};

} // namespace UITools
