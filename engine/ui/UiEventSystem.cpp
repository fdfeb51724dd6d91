#include "engine/ui/UiEventSystem.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/platform/Input.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

namespace {

template <class Handler>
bool HasHandler(const GameObject& object) {
    for (const auto& c : object.Components()) {
        if (c->IsActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) return true;
    }
    return false;
}

// The object itself or its nearest ancestor with an active, enabled handler of this kind.
template <class Handler>
GameObject* NearestHandler(GameObject* object) {
    for (Transform* t = object ? &object->transform() : nullptr; t; t = t->Parent()) {
        if (HasHandler<Handler>(*t->gameObject())) return t->gameObject();
    }
    return nullptr;
}

// Calls every active, enabled handler of this kind on the object. A handler may disable or add
// components while it runs, so the components are walked by index and checked one by one.
template <class Handler, class Call>
void Send(GameObject* object, Call&& call) {
    if (!object) return;
    const auto& components = object->Components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* handler = dynamic_cast<Handler*>(c)) call(*handler);
    }
}

} // namespace

UiEventSystem& UiEventSystem::Of(World& world) {
    UiEventSystem& system = world.System<UiEventSystem>();
    if (!system._world) {
        system._world = &world;
        // Room for a few fingers at once, so a press never grows the list during play.
        system._pointers.reserve(kExpectedPointers);
        system._listenerId = world.System<InputSystem>().AddPointerListener(
            [&system](PointerEvent& event) { system.Route(event); });
    }
    return system;
}

void UiEventSystem::OnWorldShutdown() {
    if (_world && _listenerId) _world->System<InputSystem>().RemovePointerListener(_listenerId);
    _listenerId = 0;
    _pointers.clear();
}

void UiEventSystem::InjectForTests(PointerEventType type, const PointerEventData& data) {
    PointerEvent event;
    event.type = type;
    event.data = data;
    Route(event);
}

void UiEventSystem::Route(PointerEvent& event) {
    bool taken = false;
    switch (event.type) {
    case PointerEventType::Down: taken = RouteDown(event.data); break;
    case PointerEventType::Drag: taken = RouteDrag(event.data); break;
    case PointerEventType::Up: taken = RouteUp(event.data); break;
    }
    if (taken) event.used = true;
}

UiEventSystem::PointerState* UiEventSystem::Find(int pointerId) {
    auto it = std::find_if(_pointers.begin(), _pointers.end(),
                           [pointerId](const PointerState& p) { return p.pointerId == pointerId; });
    return it == _pointers.end() ? nullptr : &*it;
}

GameObject* UiEventSystem::PressedObject(int pointerId) const {
    for (const PointerState& state : _pointers) {
        if (state.pointerId == pointerId) return state.hit.Get();
    }
    return nullptr;
}

bool UiEventSystem::RouteDown(const PointerEventData& data) {
    // A press without a release first (a lost Up) starts over.
    std::erase_if(_pointers, [&](const PointerState& p) { return p.pointerId == data.pointerId; });
    if (!_world) return false;
    GameObject* hit = UiSystem::Of(*_world).Raycast(data.position);
    if (!hit) return false;
    PointerState state;
    state.pointerId = data.pointerId;
    state.hit = hit;
    state.upTarget = NearestHandler<IPointerUpHandler>(hit);
    state.clickTarget = NearestHandler<IPointerClickHandler>(hit);
    state.dragTarget = NearestHandler<IDragHandler>(hit);
    _pointers.push_back(state);
    // The handlers may change the interface (even destroy the hit); the state is already recorded.
    Send<IPointerDownHandler>(NearestHandler<IPointerDownHandler>(hit),
                              [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    return true;
}

bool UiEventSystem::RouteDrag(const PointerEventData& data) {
    PointerState* state = Find(data.pointerId);
    if (!state) return false;
    if (!state->dragging) {
        state->dragging = true;
        Send<IBeginDragHandler>(NearestHandler<IBeginDragHandler>(state->hit.Get()),
                                [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        state = Find(data.pointerId); // a handler may have pressed another pointer in between
        if (!state) return true;
    }
    Send<IDragHandler>(state->dragTarget.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
    return true;
}

bool UiEventSystem::RouteUp(const PointerEventData& data) {
    PointerState* found = Find(data.pointerId);
    if (!found) return false;
    const PointerState state = *found;
    std::erase_if(_pointers, [&](const PointerState& p) { return p.pointerId == data.pointerId; });

    Send<IPointerUpHandler>(state.upTarget.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    if (GameObject* clickTarget = state.clickTarget.Get()) {
        GameObject* releasedOn = _world ? UiSystem::Of(*_world).Raycast(data.position) : nullptr;
        if (NearestHandler<IPointerClickHandler>(releasedOn) == clickTarget) {
            Send<IPointerClickHandler>(clickTarget, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
        }
    }
    if (state.dragging) {
        Send<IEndDragHandler>(NearestHandler<IEndDragHandler>(state.hit.Get()),
                              [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
    return true;
}

} // namespace Engine
