#pragma once
// ---------------------------------------------------------------------------
// Pointer handlers: the interfaces through which interface components hear
// the pointer.
//
// A component implements the interfaces of the events it wants. The
// UiEventSystem finds the topmost raycast target under the pointer and walks
// up from its object to the nearest object with an active, enabled component
// implementing the interface of the event; every such component on that
// object hears it, nothing above it does. The rules:
//   - Down goes to the nearest down handler of the object that was hit.
//   - Up goes to the nearest up handler of the object hit by the Down, even
//     when the pointer is released somewhere else.
//   - Click follows the Up when the release lands on the same click handler
//     as the press (leaving the target and coming back still clicks).
//   - BeginDrag, then Drag on every movement while the pointer is down, go to
//     the handlers of the object hit by the Down; EndDrag follows the Up
//     (and the Click) of a pointer that dragged.
// Each pointer id (finger) is routed on its own. Positions in the event are
// screen pixels, origin bottom-left. These are a family of one-call
// interfaces, kept together because they are only ever read together.
// ---------------------------------------------------------------------------
#include "engine/platform/PointerEvent.h"

namespace Engine {

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& eventData) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& eventData) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};

} // namespace Engine
