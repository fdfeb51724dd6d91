/*
 * Forwards static input calls to the InputSystem of whichever world is current at the time of the
 * call. Nothing is cached here, so after a world change the same call reads or feeds the new
 * world's state. Controller calls go one step further, to the GamepadState that the InputSystem
 * owns.
 */
#include "engine/platform/Input.h"

#include "engine/World.h"

namespace Engine {

// A reference taken from here belongs to the current world, so fetch it again after a world change
// instead of keeping it.
InputSystem& Input::System() { return World::Current().System<InputSystem>(); }

void Input::InjectPointerDown(int pointerId, glm::vec2 position) { System().InjectPointerDown(pointerId, position); }
void Input::InjectPointerMove(int pointerId, glm::vec2 position) { System().InjectPointerMove(pointerId, position); }
void Input::InjectPointerUp(int pointerId, glm::vec2 position) { System().InjectPointerUp(pointerId, position); }
void Input::InjectKeyDown(Key key) { System().InjectKeyDown(key); }
void Input::InjectKeyUp(Key key) { System().InjectKeyUp(key); }

int Input::AddPointerListener(InputSystem::PointerListener listener) {
    return System().AddPointerListener(std::move(listener));
}
void Input::RemovePointerListener(int id) {
    // Without a current world this does nothing, so an owner may still hand back its id after the
    // world has gone. Otherwise the id is looked up in the world current now.
    if (World::HasCurrent()) System().RemovePointerListener(id);
}

bool Input::GetKey(Key key) { return System().GetKey(key); }
bool Input::GetKeyDown(Key key) { return System().GetKeyDown(key); }
bool Input::GetKeyUp(Key key) { return System().GetKeyUp(key); }
float Input::GetAxisRaw(std::string_view axis) { return System().GetAxisRaw(axis); }
const std::vector<InputSystem::ActivePointer>& Input::Pointers() { return System().Pointers(); }

float Input::Steering() { return System().Steering(); }
bool Input::GetActionDown(InterfaceAction action) { return System().GetActionDown(action); }
void Input::SwallowPress() { System().SwallowPress(); }
InputDevice Input::LastDevice() { return System().LastDevice(); }

bool Input::GetButton(GamepadButton button) { return System().Gamepads().GetButton(button); }
bool Input::GetButtonDown(GamepadButton button) { return System().Gamepads().GetButtonDown(button); }
bool Input::DrivingPadLost() { return System().Gamepads().DrivingPadLost(); }
bool Input::CanRumble() {
    const GamepadState::Pad* pad = System().Gamepads().Driving();
    // False both when no pad drives and when the driving pad has no rumble.
    return pad && pad->canRumble;
}
void Input::Rumble(float low, float high, float seconds) { System().Gamepads().Rumble(low, high, seconds); }

} // namespace Engine
