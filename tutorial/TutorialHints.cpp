/*
 * Words each tutorial hint for the device in use: keyboard and gamepad are tested first, and
 * whatever other device comes in gets the "press here" wording.
 */
#include "tutorial/TutorialHints.h"

namespace Scrumble::Game {

std::string TutorialHints::Text(Hint hint, Engine::InputDevice device) {
    using Engine::InputDevice;
    switch (hint) {
    case Hint::TurnLeft:
        if (device == InputDevice::Keyboard) return "Press the left arrow to turn Left";
        if (device == InputDevice::Gamepad) return "Tilt the stick left to turn Left";
        return "Press here to turn Left";
    case Hint::TurnRight:
        if (device == InputDevice::Keyboard) return "Press the right arrow to turn Right";
        if (device == InputDevice::Gamepad) return "Tilt the stick right to turn Right";
        return "Press here to turn Right";
    case Hint::UsePowerUp:
        if (device == InputDevice::Keyboard) return "Press Space to use the power up";
        if (device == InputDevice::Gamepad) return "Press A to use the power up";
        return "Press here to use the power up";
    }
    // Each case above returns, so only a value outside the enum gets here, and it yields an empty
    // string.
    return {};
}

} // namespace Scrumble::Game
