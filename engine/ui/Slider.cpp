/*
 * Setter calls and pointer events both end in Set, which limits the value, moves the fill and
 * handle anchors and then notifies. Pointer positions are first converted to a fraction of the
 * drag area along the slider's axis. A press stores the pointer id and the grab offset, and later
 * drags depend on both until the release, a disable or a loss of interactivity ends the drag.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

float Slider::ClampValue(float value) const {
    // std::clamp needs its bounds in order, and minValue may be the larger one.
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    value = std::clamp(value, low, high);
    return wholeNumbers ? std::round(value) : value;
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::Set(float value, bool notify) {
    const float clamped = ClampValue(value);
    // Compared after clamping, so dragging on past an end does not repeat the callback.
    const bool changed = clamped != _value;
    _value = clamped;
    // Runs even when the value is unchanged, which picks up a new range or direction, and before
    // the callback, which therefore sees the fill and handle already moved.
    UpdateVisuals();
    if (changed && notify && onValueChanged) onValueChanged(_value);
}

float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0.f;
    // Works for an inverted range too: from 10 to 0, a value of 4 gives -6 / -10 = 0.6.
    return std::clamp((_value - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float normalized) { SetValue(minValue + (maxValue - minValue) * normalized); }

bool Slider::Vertical() const {
    return direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
}

bool Slider::Reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

void Slider::UpdateVisuals() {
    const float n = NormalizedValue();
    const int axis = Vertical() ? 1 : 0;
    if (fillRect) {
        glm::vec2 min(0.f), max(1.f);
        // At 0.3 a reversed fill spans 0.7..1, growing from the far edge.
        if (Reversed()) min[axis] = 1.f - n;
        else max[axis] = n;
        fillRect->SetAnchors(min, max);
    }
    if (handleRect) {
        glm::vec2 min(0.f), max(1.f);
        // Both anchors meet on the slider's axis, so the handle keeps its sizeDelta as its length
        // there and stretches only across it.
        min[axis] = max[axis] = Reversed() ? 1.f - n : n;
        handleRect->SetAnchors(min, max);
    }
}

bool Slider::IsInteractive() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(*gameObject());
}

// The parents come first because the anchors are fractions of their rectangles, which puts the
// pointer and the drawn handle on the same scale.
const RectTransform* Slider::DragArea() const {
    if (handleRect && handleRect->ParentRectTransform()) return handleRect->ParentRectTransform();
    if (fillRect && fillRect->ParentRectTransform()) return fillRect->ParentRectTransform();
    return GetComponent<RectTransform>();
}

float Slider::AlongAxis(const RectTransform& area, glm::vec2 screenPoint) const {
    const auto local = area.ScreenToLocalPoint(screenPoint);
    if (!local) return NormalizedValue();
    const Rect r = area.GetLocalRect();
    const int axis = Vertical() ? 1 : 0;
    const float size = r.Size()[axis];
    if (size <= 0.f) return NormalizedValue();
    // Local points are relative to the area's pivot, so the minimum is subtracted: in -100..100, a
    // point at 50 gives 0.75, or 0.25 when reversed. The result is not clamped here.
    const float t = ((*local)[axis] - r.Min()[axis]) / size;
    return Reversed() ? 1.f - t : t;
}

float Slider::NormalizedAt(glm::vec2 screenPoint) const {
    const RectTransform* area = DragArea();
    if (!area) return NormalizedValue();
    return std::clamp(AlongAxis(*area, screenPoint) - _pressOffset, 0.f, 1.f);
}

void Slider::OnPointerDown(const PointerEventData& eventData) {
    if (_state == State::Dragging || !IsInteractive()) return;
    _state = State::Dragging;
    _pointerId = eventData.pointerId;
    _pressOffset = 0.f;
    // Grabbing at 0.56 with the value at 0.5 stores 0.06, so a drag to 0.66 sets 0.6. The press
    // itself changes nothing.
    if (handleRect && handleRect->ContainsScreenPoint(eventData.position)) {
        // Grabbing the handle keeps it under the finger where it was grabbed.
        if (const RectTransform* area = DragArea()) _pressOffset = AlongAxis(*area, eventData.position) - NormalizedValue();
        return;
    }
    SetNormalizedValue(NormalizedAt(eventData.position));
}

void Slider::OnDrag(const PointerEventData& eventData) {
    if (_state != State::Dragging || eventData.pointerId != _pointerId) return;
    // Interaction can be switched off in the middle of a drag; the drag then ends, and a new press
    // is needed to resume.
    if (!IsInteractive()) {
        _state = State::Idle;
        return;
    }
    SetNormalizedValue(NormalizedAt(eventData.position));
}

void Slider::OnPointerUp(const PointerEventData& eventData) {
    if (_state == State::Dragging && eventData.pointerId == _pointerId) _state = State::Idle;
}

void Slider::OnEnable() {
    // The range may have changed since the value was set. Writing the field directly means no
    // callback runs.
    _value = ClampValue(_value);
    UpdateVisuals();
}

// A slider left in Dragging would refuse new presses in OnPointerDown.
void Slider::OnDisable() { _state = State::Idle; }

void Slider::RemapReferences(const CloneMap& map) {
    map.Remap(fillRect);
    map.Remap(handleRect);
}

} // namespace Engine
