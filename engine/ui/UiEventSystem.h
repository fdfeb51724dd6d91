#pragma once
// ---------------------------------------------------------------------------
// UiEventSystem: routes each frame's pointer events to the interface.
//
// It listens to the world's Input and, in the input phase of the frame, gives
// every Down, Drag and Up to the topmost raycast target under the pointer
// (UiSystem::Raycast) by the rules of PointerHandlers.h: the objects that get
// Up, Click and Drag are fixed when the pointer goes down, so a finger that
// slides off a button still releases that button. Each pointer id keeps its
// own state, so two fingers press two buttons independently.
//
// An event that the interface took (its press hit a raycast target) is marked
// used, so gameplay listeners after it can leave it alone. Handlers are held
// weakly: one destroyed or disabled while the pointer is down simply hears
// nothing more. The first canvas of a world starts this system.
// ---------------------------------------------------------------------------
#include <vector>

#include "engine/Object.h"
#include "engine/WorldSystem.h"
#include "engine/platform/PointerEvent.h"

namespace Engine {

class GameObject;
class World;

class UiEventSystem final : public WorldSystem {
public:
    // The world's event system, listening to the world's input from now on.
    static UiEventSystem& Of(World& world);

    // Routes one event at once, as if it came from the input (tests drive the rules directly).
    void InjectForTests(PointerEventType type, const PointerEventData& data);
    // Routes an event of the input; marks it used when the interface took it.
    void Route(PointerEvent& event);

    // The object the pointer's press hit while it is down, else null.
    GameObject* PressedObject(int pointerId) const;

    void OnWorldShutdown() override;

private:
    static constexpr std::size_t kExpectedPointers = 4;

    struct PointerState {
        int pointerId = 0;
        Ref<GameObject> hit;          // the raycast target of the press
        Ref<GameObject> upTarget;     // nearest up handler of the hit
        Ref<GameObject> clickTarget;  // nearest click handler of the hit
        Ref<GameObject> dragTarget;   // nearest drag handler of the hit
        bool dragging = false;
    };

    bool RouteDown(const PointerEventData& data);
    bool RouteDrag(const PointerEventData& data);
    bool RouteUp(const PointerEventData& data);
    PointerState* Find(int pointerId);

    World* _world = nullptr;
    int _listenerId = 0;
    std::vector<PointerState> _pointers;
};

} // namespace Engine
