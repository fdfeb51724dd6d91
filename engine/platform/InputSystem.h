#pragma once
// ---------------------------------------------------------------------------
// InputSystem: the input of one world — pointer events and keyboard state.
//
// Whoever produces input (the window's event pump, a headless driver, a test)
// injects it at any time between frames; nothing reaches game code until the
// world's input phase, when the system
//   - applies the queued key changes, so GetKeyDown/GetKeyUp are true for
//     exactly the one frame after a change (a press and a release in the same
//     frame report both, and the key ends up released);
//   - turns the queued pointer changes into Down/Drag/Up events in the order
//     they happened and hands each to the listeners in the order they were
//     added. A listener may add or remove listeners while it runs; a removed
//     one is not called again, an added one hears from the next event on.
// Releases of pointers that never went down, and drags of pointers that are
// not down, are dropped: every Up follows its Down.
//
// Game controllers are kept in Gamepads() and applied in the same phase. The
// system also says which device was played with last (a key going down, a
// pointer going down, the driving pad pressing or pushing far), turns keys
// and pads into the menus' actions (InterfaceActions) and into the kart's
// steering (keys ±1, else the pad through steeringResponse).
// ---------------------------------------------------------------------------
#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/WorldSystem.h"
#include "engine/platform/AnalogResponse.h"
#include "engine/platform/GamepadState.h"
#include "engine/platform/InputDevice.h"
#include "engine/platform/InterfaceActions.h"
#include "engine/platform/Key.h"
#include "engine/platform/PointerEvent.h"

namespace Engine {

class InputSystem final : public WorldSystem {
public:
    using PointerListener = std::function<void(PointerEvent&)>;

    // A pointer that is down now.
    struct ActivePointer {
        int pointerId;
        glm::vec2 position;
        glm::vec2 pressPosition;
        double pressTime;
    };

    // Producers: queued until the next input phase.
    void InjectPointerDown(int pointerId, glm::vec2 position);
    void InjectPointerMove(int pointerId, glm::vec2 position);
    void InjectPointerUp(int pointerId, glm::vec2 position);
    void InjectKeyDown(Key key);
    void InjectKeyUp(Key key);
    // Drops every held key, pad button and pointer (focus lost: nothing stays stuck down); reports
    // the releases.
    void ReleaseAll();
    // The game controllers: producers report pads and their controls here, readers read the driving pad.
    GamepadState& Gamepads() { return _gamepads; }
    const GamepadState& Gamepads() const { return _gamepads; }

    // Listeners hear every pointer event of the frame during the input phase.
    int AddPointerListener(PointerListener listener);
    void RemovePointerListener(int id);

    // Keyboard state as of this frame's input phase; a key swallowed by the interface reads as up.
    bool GetKey(Key key) const { return _held[Index(key)] && !_swallowed[Index(key)]; }
    bool GetKeyDown(Key key) const { return _pressed[Index(key)] && !_swallowed[Index(key)]; }
    bool GetKeyUp(Key key) const { return _released[Index(key)]; }
    // -1, 0 or +1: "Horizontal" from Left/A and Right/D, "Vertical" from Down/S and Up/W.
    // Throws std::invalid_argument for any other name, so a typo is found at once.
    float GetAxisRaw(std::string_view axis) const;
    // The kart's steering from keys and pads, -1..+1: the keys' "Horizontal" when they say anything,
    // else the driving pad's (GamepadState::Steering). Touch steering is the game's own.
    float Steering() const;
    AnalogResponse steeringResponse;

    // The menus' actions this frame (see InterfaceActions).
    bool GetActionDown(InterfaceAction action) const { return _actions.Fired(action); }
    // What a Press was made of (Return, Space, pad A) reads as up until released, so a press taken by
    // the interface is not also played by the kart behind it.
    void SwallowPress();
    // The device played with last; touch until anything else is used.
    InputDevice LastDevice() const { return _lastDevice; }

    // Pointers that are down and this frame's events, for code that polls instead of listening.
    const std::vector<ActivePointer>& Pointers() const { return _pointers; }
    const std::vector<PointerEvent>& FrameEvents() const { return _frameEvents; }

    void OnInput() override;

private:
    enum class Change { Down, Move, Up };
    struct QueuedPointer {
        Change change;
        int pointerId;
        glm::vec2 position;
    };
    struct QueuedKey {
        Key key;
        bool down;
    };
    struct Listener {
        int id;
        PointerListener fn;
    };

    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
    // Returns whether a key went down.
    bool ApplyKeys();
    void UpdateActions(double now);
    void BuildPointerEvents(double now);
    void Dispatch();
    // Applies the additions and removals listeners made while being called.
    void SettleListenerChanges();
    ActivePointer* FindPointer(int pointerId);

    static constexpr int kRemoved = 0; // the id of a listener removed while listeners run; ids start at 1

    static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
    std::array<bool, kKeys> _held{};
    std::array<bool, kKeys> _pressed{};
    std::array<bool, kKeys> _released{};
    std::array<bool, kKeys> _swallowed{};
    GamepadState _gamepads;
    InterfaceActions _actions;
    InputDevice _lastDevice = InputDevice::Touch;
    std::vector<QueuedKey> _queuedKeys;
    std::vector<QueuedPointer> _queuedPointers;
    std::vector<ActivePointer> _pointers;
    std::vector<PointerEvent> _frameEvents;
    std::vector<Listener> _listeners;
    std::vector<Listener> _addedDuringDispatch;
    bool _dispatching = false;
    bool _removedDuringDispatch = false;
    int _nextListenerId = 1;
};

} // namespace Engine
