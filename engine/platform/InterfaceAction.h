#pragma once
// ---------------------------------------------------------------------------
// InterfaceAction: what keys and pads mean to the menus, whatever device
// gave them (see InterfaceActions for which controls make each one).
// ---------------------------------------------------------------------------

namespace Engine {

enum class InterfaceAction {
    Up,
    Down,
    Left,
    Right,
    Next,     // the next button in order
    Previous, // the previous button in order
    Press,    // press the focused button
    Back,     // leave the page for its parent, or a match for the pause
    Pause,    // open or close the pause
    Count     // number of actions; not an action
};

} // namespace Engine
