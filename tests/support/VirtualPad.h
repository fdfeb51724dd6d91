#pragma once
// A game controller that exists only in SDL: a virtual joystick of the standard pad layout, which SDL
// maps as a game controller by itself (its buttons and axes in SDL's controller order). Tests press its
// buttons, move its sticks and triggers, read the rumble asked of it and pull it out. SDL's joystick
// subsystem must be up (a GamepadInput starts it); values reach SDL's events at its next pump.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <SDL.h>

namespace TestSupport {

class VirtualPad {
public:
    struct Rumble {
        Uint16 low, high;
    };

    explicit VirtualPad(const char* name = "Virtual pad", bool canRumble = true,
                        SDL_JoystickType type = SDL_JOYSTICK_TYPE_GAMECONTROLLER) {
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = static_cast<Uint16>(type);
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = name;
        desc.userdata = this;
        if (canRumble) desc.Rumble = &VirtualPad::OnRumble;
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index < 0) return;
        _joystick = SDL_JoystickOpen(index);
        if (!_joystick) return;
        // A trigger at rest is the bottom of SDL's joystick range.
        Trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.f);
        Trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.f);
    }
    ~VirtualPad() { Unplug(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool Plugged() const { return _joystick != nullptr; }
    SDL_JoystickID Id() const { return _joystick ? SDL_JoystickInstanceID(_joystick) : -1; }

    void Button(SDL_GameControllerButton button, bool down) {
        if (_joystick) SDL_JoystickSetVirtualButton(_joystick, button, down ? 1 : 0);
    }
    // A stick axis, -1..+1 in SDL's own sense (y down).
    void Stick(SDL_GameControllerAxis axis, float value) {
        const float raw = std::clamp(value, -1.f, 1.f) * 32767.f;
        if (_joystick) SDL_JoystickSetVirtualAxis(_joystick, axis, static_cast<Sint16>(std::lround(raw)));
    }
    // A trigger, 0 released .. 1 pulled in.
    void Trigger(SDL_GameControllerAxis axis, float pulled) {
        const float raw = -32768.f + std::clamp(pulled, 0.f, 1.f) * 65535.f;
        if (_joystick) SDL_JoystickSetVirtualAxis(_joystick, axis, static_cast<Sint16>(std::lround(raw)));
    }

    void Unplug() {
        if (!_joystick) return;
        const SDL_JoystickID id = Id();
        SDL_JoystickClose(_joystick);
        _joystick = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
        }
    }

    std::vector<Rumble> rumbles; // what the game asked of the motors, in order (a stop is {0, 0})

private:
    static int SDLCALL OnRumble(void* self, Uint16 low, Uint16 high) {
        static_cast<VirtualPad*>(self)->rumbles.push_back({low, high});
        return 0;
    }
    SDL_Joystick* _joystick = nullptr;
};

} // namespace TestSupport
