#pragma once
// ---------------------------------------------------------------------------
// Key: the keyboard keys the game reads. Keys are named by what they mean on
// the keyboard layout in use (a key labelled A is Key::A wherever it sits);
// Back is the Android back button, so a phone and a desktop share one
// "leave this screen" key.
// ---------------------------------------------------------------------------

namespace Engine {

enum class Key {
    None,
    Left,
    Right,
    Up,
    Down,
    A,
    D,
    W,
    S,
    Space,
    Escape,
    Return,
    Back,
    F12,
    Tab,
    Shift, // either shift key
    Count // number of keys; not a key
};

} // namespace Engine
