#pragma once
// ---------------------------------------------------------------------------
// InputDevice: what the player last played with, so hints can name its
// controls. A mouse counts as touch: both point at the screen.
// ---------------------------------------------------------------------------

namespace Engine {

enum class InputDevice {
    Touch,
    Keyboard,
    Gamepad,
};

} // namespace Engine
