#pragma once
// ---------------------------------------------------------------------------
// Slider: a value between minValue and maxValue shown as a fill and a
// handle, and set by dragging.
//
// Layout: the slider moves the anchors of fillRect (from the start edge to
// the value) and of handleRect (at the value) inside their parents, so a
// fill bar or a loading bar follows the value with no code of its own. The
// drag area is the handle's parent (else the fill's parent, else the slider
// itself).
//
// Behaviour, one small state machine per slider:
//   Idle --down (interactable)--> Dragging --up--> Idle
// A press on the handle keeps the finger's offset from the handle's centre,
// so the handle does not jump; a press anywhere else jumps the value there.
// While dragging, every move of the pressing finger sets the value from its
// position; other fingers are ignored. A slider that is not interactable
// (itself or through a canvas group) ignores the pointer, but code can still
// set its value. onValueChanged runs whenever the value really changes,
// except through SetValueWithoutNotify.
// ---------------------------------------------------------------------------
#include <functional>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace Engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Behaviour<Slider>, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    enum class State { Idle, Dragging };

    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0.f;
    float maxValue = 1.f;
    bool wholeNumbers = false;
    bool interactable = true;
    std::function<void(float)> onValueChanged;

    float Value() const { return _value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // 0..1 along the slider's direction.
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);
    State CurrentState() const { return _state; }
    // Whether the pointer may move it now.
    bool IsInteractive() const;
    // Puts fill and handle where the value says (done on every change; call it after changing
    // min, max or direction directly).
    void UpdateVisuals();

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;

private:
    float ClampValue(float value) const;
    void Set(float value, bool notify);
    bool Vertical() const;
    bool Reversed() const;
    const RectTransform* DragArea() const;
    // The normalized value under a screen point, the press offset taken off.
    float NormalizedAt(glm::vec2 screenPoint) const;
    float AlongAxis(const RectTransform& area, glm::vec2 screenPoint) const;

    float _value = 0.f;
    State _state = State::Idle;
    int _pointerId = 0;
    float _pressOffset = 0.f; // normalized units between the finger and the handle's centre
};

} // namespace Engine
