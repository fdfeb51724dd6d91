#pragma once
// ---------------------------------------------------------------------------
// Input: the input of the current world, as game code reads it.
//
// Every call forwards to the current world's InputSystem (created on first
// use), so a fresh world starts with no keys held and no listeners. Key and
// pointer state changes only in the world's input phase; see InputSystem.
// ---------------------------------------------------------------------------
#include <string_view>
#include <vector>

#include "engine/platform/InputSystem.h"

namespace Engine {

class Input {
public:
    static InputSystem& System();

    // Headless drivers and tests feed pointers the way a finger would.
    static void InjectPointerDown(int pointerId, glm::vec2 position);
    static void InjectPointerMove(int pointerId, glm::vec2 position);
    static void InjectPointerUp(int pointerId, glm::vec2 position);
    static void InjectKeyDown(Key key);
    static void InjectKeyUp(Key key);

    // The interface layer listens here and routes each event to the topmost target.
    static int AddPointerListener(InputSystem::PointerListener listener);
    static void RemovePointerListener(int id);

    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    static float GetAxisRaw(std::string_view axis);
    static const std::vector<InputSystem::ActivePointer>& Pointers();

    // Keys and pads together (see InputSystem).
    static float Steering();
    static bool GetActionDown(InterfaceAction action);
    static void SwallowPress();
    static InputDevice LastDevice();

    // The driving game controller.
    static bool GetButton(GamepadButton button);
    static bool GetButtonDown(GamepadButton button);
    static bool DrivingPadLost();
    // Whether a pad drives that can rumble, and a rumble of it (0..1 per motor) for `seconds`.
    static bool CanRumble();
    static void Rumble(float low, float high, float seconds);
};

} // namespace Engine
