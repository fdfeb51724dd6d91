#pragma once
// ---------------------------------------------------------------------------
// SdlEventTranslator: turns SDL's input events into the engine's input.
//
// The mouse's left button becomes pointer -1; each finger becomes pointer
// 0, 1, ... (the lowest number free when it touched), so ids stay small and
// a finger lifted and put back reuses its number. SDL reports the mouse in
// window coordinates with y down and fingers normalised to 0..1; both become
// drawable pixels with the origin at the bottom-left, which is what
// Engine::Screen and the interface layer measure in. Mouse events that SDL
// synthesises from touches are dropped, so one finger is one pointer. Key
// repeats are dropped: a held key is one press.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <utility>
#include <vector>

#include <SDL.h>
#include <glm/glm.hpp>

#include "engine/platform/Key.h"

namespace Engine {

class InputSystem;

class SdlEventTranslator {
public:
    static constexpr int kMousePointer = -1;

    // The window's size in SDL window coordinates and in drawable pixels (they differ on high-DPI screens).
    void SetSizes(glm::ivec2 windowSize, glm::ivec2 drawableSize);
    // Feeds one input event into `input`; false when the event is not input.
    bool Translate(const SDL_Event& event, InputSystem& input);
    // Key::None for keys the game does not read.
    static Key KeyFromSdl(SDL_Keycode code);

private:
    glm::vec2 FromWindow(int x, int y) const;
    glm::vec2 FromNormalised(float x, float y) const;
    int FingerPointer(SDL_TouchID touch, SDL_FingerID finger, bool assign);
    void ReleaseFinger(SDL_TouchID touch, SDL_FingerID finger);

    struct Finger {
        SDL_TouchID touch;
        SDL_FingerID finger;
        int pointerId;
    };
    glm::vec2 _windowSize{1.f};
    glm::vec2 _drawableSize{1.f};
    std::vector<Finger> _fingers;
    bool _mouseDown = false;
};

} // namespace Engine
