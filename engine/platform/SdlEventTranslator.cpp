/*
 * Translates SDL mouse, touch and key events into calls on InputSystem, which queues them for its
 * input phase. Translate converts each position to bottom-left drawable pixels with the sizes last
 * given to SetSizes, so those must be refreshed when the window changes. Between events it
 * remembers which fingers are down, with their pointer ids, and whether the left mouse button is.
 */
#include "engine/platform/SdlEventTranslator.h"

#include <algorithm>

#include "engine/platform/InputSystem.h"

namespace Engine {

void SdlEventTranslator::SetSizes(glm::ivec2 windowSize, glm::ivec2 drawableSize) {
    // At least 1 each way, so a window reporting size 0 cannot make FromWindow divide by zero.
    _windowSize = glm::max(glm::vec2(windowSize), glm::vec2(1.f));
    _drawableSize = glm::max(glm::vec2(drawableSize), glm::vec2(1.f));
}

glm::vec2 SdlEventTranslator::FromWindow(int x, int y) const {
    // With a 540x960 window and a 1080x1920 drawable the scale is 2, so the mouse at (100, 200)
    // becomes (200, 1520).
    const glm::vec2 scale = _drawableSize / _windowSize;
    return {static_cast<float>(x) * scale.x, _drawableSize.y - static_cast<float>(y) * scale.y};
}

glm::vec2 SdlEventTranslator::FromNormalised(float x, float y) const {
    return {x * _drawableSize.x, (1.f - y) * _drawableSize.y};
}

int SdlEventTranslator::FingerPointer(SDL_TouchID touch, SDL_FingerID finger, bool assign) {
    for (const Finger& f : _fingers) {
        if (f.touch == touch && f.finger == finger) return f.pointerId;
    }
    // This gives -2, which is neither the mouse nor a finger, so the callers' id >= 0 test drops
    // the event.
    if (!assign) return kMousePointer - 1; // unknown finger
    // Takes the lowest id not in use: with 0 and 2 down, the next finger gets 1.
    int id = 0;
    while (std::any_of(_fingers.begin(), _fingers.end(), [id](const Finger& f) { return f.pointerId == id; })) ++id;
    _fingers.push_back({touch, finger, id});
    return id;
}

void SdlEventTranslator::ReleaseFinger(SDL_TouchID touch, SDL_FingerID finger) {
    std::erase_if(_fingers, [&](const Finger& f) { return f.touch == touch && f.finger == finger; });
}

bool SdlEventTranslator::Translate(const SDL_Event& event, InputSystem& input) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // Returning true marks an ignored event as handled, so Window does not pass it on.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return true;
        const glm::vec2 p = FromWindow(event.button.x, event.button.y);
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            _mouseDown = true;
            input.InjectPointerDown(kMousePointer, p);
        } else if (_mouseDown) {
            // A release counts only after a press seen here, and it also ends the forwarding of
            // mouse motion.
            _mouseDown = false;
            input.InjectPointerUp(kMousePointer, p);
        }
        return true;
    }
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID && _mouseDown) {
            input.InjectPointerMove(kMousePointer, FromWindow(event.motion.x, event.motion.y));
        }
        return true;
    case SDL_FINGERDOWN:
        input.InjectPointerDown(FingerPointer(event.tfinger.touchId, event.tfinger.fingerId, true),
                                FromNormalised(event.tfinger.x, event.tfinger.y));
        return true;
    case SDL_FINGERMOTION: {
        const int id = FingerPointer(event.tfinger.touchId, event.tfinger.fingerId, false);
        if (id >= 0) input.InjectPointerMove(id, FromNormalised(event.tfinger.x, event.tfinger.y));
        return true;
    }
    case SDL_FINGERUP: {
        // The id is looked up before ReleaseFinger forgets the finger; the other way round the
        // release would never reach the input.
        const int id = FingerPointer(event.tfinger.touchId, event.tfinger.fingerId, false);
        if (id >= 0) input.InjectPointerUp(id, FromNormalised(event.tfinger.x, event.tfinger.y));
        ReleaseFinger(event.tfinger.touchId, event.tfinger.fingerId);
        return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        if (event.key.repeat) return true;
        const Key key = KeyFromSdl(event.key.keysym.sym);
        if (key == Key::None) return true;
        if (event.type == SDL_KEYDOWN) input.InjectKeyDown(key);
        else input.InjectKeyUp(key);
        return true;
    }
    default:
        // Not pointer or keyboard input: Window::HandleEvent then offers the event to the gamepads
        // and its own switch.
        return false;
    }
}

Key SdlEventTranslator::KeyFromSdl(SDL_Keycode code) {
    switch (code) {
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_a: return Key::A;
    case SDLK_d: return Key::D;
    case SDLK_w: return Key::W;
    case SDLK_s: return Key::S;
    case SDLK_SPACE: return Key::Space;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_AC_BACK: return Key::Back;
    case SDLK_F12: return Key::F12;
    case SDLK_TAB: return Key::Tab;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return Key::Shift;
    default: return Key::None;
    }
}

} // namespace Engine
