/*
 * Feeds SDL game controllers into an InputSystem's GamepadState and carries rumble requests back
 * to the pads. PumpEvents first runs Sync, then polls SDL events into Handle, which opens and
 * closes pads or translates button and axis codes before injecting them. Open pads live in _pads
 * as an SDL instance id with its controller handle, and the same id names the pad to the
 * GamepadState. _started records whether SDL's controller subsystem came up; without it PumpEvents
 * does nothing and the destructor leaves the subsystem alone.
 */
#include "engine/platform/GamepadInput.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/platform/InputSystem.h"

namespace Engine {

namespace {
constexpr float kAxisRange = 32767.f;
constexpr float kRumbleRange = 65535.f;

// Carriage returns count as blanks, so a file with Windows line endings leaves none at the end of
// a mapping. A line of blanks alone comes back empty.
std::string Trimmed(std::string line) {
    const auto first = line.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = line.find_last_not_of(" \t\r\n");
    return line.substr(first, last - first + 1);
}

// The platform a mapping line is written for, or empty when it names none.
std::string PlatformOf(const std::string& line) {
    // The value runs to the next comma or the end of the line: "platform:Linux," gives "Linux".
    const std::string field = "platform:";
    const auto at = line.find(field);
    if (at == std::string::npos) return {};
    const auto start = at + field.size();
    const auto end = line.find(',', start);
    return line.substr(start, end == std::string::npos ? std::string::npos : end - start);
}
} // namespace

GamepadInput::GamepadInput(const std::filesystem::path& mappingsFile) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(std::string("Game controllers are not available: ") + SDL_GetError());
        return;
    }
    // Set only after SDL accepted the init, so that the destructor's quit pairs with exactly one
    // successful init.
    _started = true;
    if (!mappingsFile.empty()) AddMappingsFromFile(mappingsFile);
    // Pads already plugged in arrive as device-added events with the first pump.
}

GamepadInput::~GamepadInput() {
    // Handles are closed while the subsystem is still up; quitting it first would leave them
    // dangling.
    for (const Pad& pad : _pads) SDL_GameControllerClose(pad.controller);
    _pads.clear();
    if (_started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

int GamepadInput::AddMappingsFromFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        Log::Warning(fmt::format("Cannot read the controller mappings in {}; using the built-in ones", file.string()));
        return 0;
    }
    int added = 0;
    // Counts blank, comment and skipped lines too, so the number in a warning matches the file.
    int lineNumber = 0;
    const std::string platform = SDL_GetPlatform();
    for (std::string raw; std::getline(in, raw);) {
        ++lineNumber;
        const std::string line = Trimmed(raw);
        if (line.empty() || line.front() == '#') continue;
        const std::string linePlatform = PlatformOf(line);
        // A line that names no platform is taken on every platform; one for another platform is
        // passed over without a warning.
        if (!linePlatform.empty() && linePlatform != platform) continue;
        // SDL returns 1 for a new mapping, 0 for an update of a known one and -1 for an error, so
        // the total includes updates. A bad line costs only itself.
        if (SDL_GameControllerAddMapping(line.c_str()) < 0) {
            Log::Warning(fmt::format("Controller mapping on line {} of {} ignored: {}", lineNumber, file.string(),
                                     SDL_GetError()));
            continue;
        }
        ++added;
    }
    Log::Info(fmt::format("{} controller mappings added from {}", added, file.string()));
    return added;
}

std::optional<GamepadButton> GamepadInput::ButtonFromSdl(int button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return GamepadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return GamepadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return GamepadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE: return GamepadButton::Guide;
    case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return GamepadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return GamepadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DpadRight;
    default: return std::nullopt;
    }
}

// As with buttons, a code without an engine counterpart gives nullopt, and the callers skip it.
std::optional<GamepadAxis> GamepadInput::AxisFromSdl(int axis) {
    switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: return GamepadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY: return GamepadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX: return GamepadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY: return GamepadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return GamepadAxis::TriggerLeft;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return GamepadAxis::TriggerRight;
    default: return std::nullopt;
    }
}

float GamepadInput::AxisValue(GamepadAxis axis, int raw) {
    // SDL's raw range is lopsided: -32768 / 32767 falls just below -1, and the clamp brings it
    // back. Triggers start at 0 in SDL, so they read 0..1.
    const float value = std::clamp(static_cast<float>(raw) / kAxisRange, -1.f, 1.f);
    // SDL's sticks point y down; the engine's, like the screen's, up.
    return axis == GamepadAxis::LeftY || axis == GamepadAxis::RightY ? -value : value;
}

// Returns true when the event belongs to controllers or joysticks, even if nothing was injected,
// and false when it is for someone else.
bool GamepadInput::Handle(const SDL_Event& event, InputSystem& input) {
    GamepadState& pads = input.Gamepads();
    switch (event.type) {
    // For an added device, which is a device index, valid only for opening; in the removed, button
    // and axis events it is the instance id kept in _pads.
    case SDL_CONTROLLERDEVICEADDED:
        Open(event.cdevice.which, input);
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        Close(event.cdevice.which, input);
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (const auto button = ButtonFromSdl(event.cbutton.button)) {
            pads.InjectButton(event.cbutton.which, *button, event.type == SDL_CONTROLLERBUTTONDOWN);
        }
        return true;
    case SDL_CONTROLLERAXISMOTION:
        if (const auto axis = AxisFromSdl(event.caxis.axis)) {
            pads.InjectAxis(event.caxis.which, *axis, AxisValue(*axis, event.caxis.value));
        }
        return true;
    // SDL sends this for every joystick. Those with a mapping also raise the controller event
    // above, so only the others are reported here.
    case SDL_JOYDEVICEADDED:
        if (!SDL_IsGameController(event.jdevice.which)) ReportUnmapped(event.jdevice.which);
        return true;
    default:
        // The raw joystick events of pads also seen as controllers.
        return event.type >= SDL_JOYAXISMOTION && event.type < SDL_CONTROLLERAXISMOTION;
    }
}

void GamepadInput::ReportUnmapped(int deviceIndex) {
    const char* name = SDL_JoystickNameForIndex(deviceIndex);
    // A GUID prints as 32 hex digits, plus the terminating zero.
    char guid[33] = {};
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(deviceIndex), guid, sizeof guid);
    Log::Warning(fmt::format("Joystick \"{}\" ({}) has no controller mapping; ignored", name ? name : "unnamed", guid));
}

void GamepadInput::Open(int deviceIndex, InputSystem& input) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::Warning(fmt::format("Cannot open game controller {}: {}", deviceIndex, SDL_GetError()));
        return;
    }
    // The index can shift as devices come and go; the instance id stays with the pad while it is
    // connected.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (std::any_of(_pads.begin(), _pads.end(), [id](const Pad& p) { return p.id == id; })) {
        SDL_GameControllerClose(controller); // already open: SDL counts opens, so give this one back
        return;
    }
    _pads.push_back({id, controller});
    const char* name = SDL_GameControllerName(controller);
    Log::Info(fmt::format("Game controller \"{}\" connected", name ? name : "unnamed"));
    Announce(_pads.back(), input);
}

// Introduces the pad before injecting its axes, so the state knows the id when the values arrive.
// Used by Open for a new pad and by Sync for one that this InputSystem has not met.
void GamepadInput::Announce(const Pad& pad, InputSystem& input) const {
    const char* name = SDL_GameControllerName(pad.controller);
    GamepadState& pads = input.Gamepads();
    pads.InjectAdded(pad.id, name ? name : "", SDL_GameControllerHasRumble(pad.controller) == SDL_TRUE);
    // Where its axes rest now: a trigger or stick may not sit at zero.
    for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a) {
        const auto axis = AxisFromSdl(a);
        const int raw = SDL_GameControllerGetAxis(pad.controller, static_cast<SDL_GameControllerAxis>(a));
        if (axis) pads.InjectAxis(pad.id, *axis, AxisValue(*axis, raw));
    }
}

// An id that is not open is ignored. The name is read before the handle is closed, because SDL
// owns the string and it goes with the controller.
void GamepadInput::Close(SDL_JoystickID id, InputSystem& input) {
    auto it = std::find_if(_pads.begin(), _pads.end(), [id](const Pad& p) { return p.id == id; });
    if (it == _pads.end()) return;
    const char* name = SDL_GameControllerName(it->controller);
    Log::Info(fmt::format("Game controller \"{}\" disconnected", name ? name : "unnamed"));
    SDL_GameControllerClose(it->controller);
    _pads.erase(it);
    input.Gamepads().InjectRemoved(id);
}

// Tells the InputSystem of open pads it does not know, as when it is not the one they were opened
// with, then plays the rumble request it holds, if there is one.
void GamepadInput::Sync(InputSystem& input) {
    for (const Pad& pad : _pads) {
        if (!input.Gamepads().Knows(pad.id)) Announce(pad, input);
    }
    const auto rumble = input.Gamepads().TakeRumble();
    if (!rumble) return;
    auto it = std::find_if(_pads.begin(), _pads.end(), [&](const Pad& p) { return p.id == rumble->padId; });
    // The pad may have been unplugged since the request was made; the request has already been
    // taken, so it is dropped.
    if (it == _pads.end()) return;
    // Maps 0..1 onto SDL's 16-bit strength, rounding to nearest: 0.5 gives 32768. Values have to
    // stay in that range to fit a Uint16.
    const auto strength = [](float v) { return static_cast<Uint16>(std::lround(v * kRumbleRange)); };
    const auto ms = static_cast<Uint32>(std::lround(rumble->seconds * 1000.f));
    SDL_GameControllerRumble(it->controller, strength(rumble->low), strength(rumble->high), ms);
}

// Sync goes first, so pads already open are known before their queued events are injected. The
// loop then drains SDL's whole queue and ignores Handle's answer, so events of other kinds waiting
// there are discarded.
void GamepadInput::PumpEvents(InputSystem& input) {
    if (!_started) return;
    Sync(input);
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event, input);
}

} // namespace Engine
