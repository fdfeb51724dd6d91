#pragma once
// ---------------------------------------------------------------------------
// GamepadButton, GamepadAxis: the controls of a game controller, named by
// where they sit on the standard pad layout (A is the bottom face button
// whatever it is labelled), as SDL's controller mapping database names them.
// ---------------------------------------------------------------------------

namespace Engine {

enum class GamepadButton {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count // number of buttons; not a button
};

// Sticks read -1..+1 with +x right and +y up; triggers read 0 (released) .. 1 (pulled in).
enum class GamepadAxis {
    LeftX,
    LeftY,
    RightX,
    RightY,
    TriggerLeft,
    TriggerRight,
    Count // number of axes; not an axis
};

} // namespace Engine
