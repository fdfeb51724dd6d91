#pragma once
// ---------------------------------------------------------------------------
// GamepadInput: the game controllers SDL sees, fed into a world's input.
//
// Opening it starts SDL's game-controller subsystem, which knows the common
// pads from SDL's own mapping database (and SDL_GAMECONTROLLERCONFIG); a
// mapping file adds more, one SDL mapping a line. A line for another
// platform is skipped; a line SDL cannot read is ignored with one log line
// naming the file and line. A joystick that no mapping describes is not a
// game controller: it is ignored with one log line when it is plugged in.
//
// Pads are hot-plugged: each controller plugged in (or in at start) is
// opened and reported to the input's GamepadState, each one pulled out is
// closed and reported gone. Buttons and axes are reported as SDL sends them
// (sticks -1..+1 with +y up, triggers 0..1). Once a frame, Sync tells a
// world's input that has not heard of them about the pads already in (a new
// world starts knowing nothing) and hands the rumble the game asked for to
// the driving pad.
//
// A windowed run hands SDL's events here from the window's pump; a run
// without a window (headless, asked for with --gamepads) calls PumpEvents,
// which drains SDL's queue itself. If SDL cannot start controllers, one log
// line says so and the game plays on without them.
// ---------------------------------------------------------------------------
#include <filesystem>
#include <optional>
#include <vector>

#include <SDL.h>

#include "engine/platform/GamepadButton.h"

namespace Engine {

class InputSystem;

class GamepadInput {
public:
    // mappingsFile: extra controller mappings, or empty for SDL's own alone.
    explicit GamepadInput(const std::filesystem::path& mappingsFile = {});
    ~GamepadInput();
    GamepadInput(const GamepadInput&) = delete;
    GamepadInput& operator=(const GamepadInput&) = delete;

    bool Started() const { return _started; }
    std::size_t OpenPads() const { return _pads.size(); }

    // Handles one SDL event; true when it was a controller or joystick event.
    bool Handle(const SDL_Event& event, InputSystem& input);
    // Before a frame's events: announces the open pads to an input that has not heard of them and
    // starts the rumble it asked for.
    void Sync(InputSystem& input);
    // For runs without a window: Sync, then every pending SDL event (controller events handled,
    // the rest dropped, as nothing else listens).
    void PumpEvents(InputSystem& input);

    // Adds the mappings of a file; returns how many SDL took. An unreadable file is one log line.
    static int AddMappingsFromFile(const std::filesystem::path& file);
    // Key::None's counterpart: nullopt for SDL buttons the game does not read.
    static std::optional<GamepadButton> ButtonFromSdl(int button);
    static std::optional<GamepadAxis> AxisFromSdl(int axis);
    // SDL's raw axis value as the engine reads it.
    static float AxisValue(GamepadAxis axis, int raw);

private:
    struct Pad {
        SDL_JoystickID id;
        SDL_GameController* controller;
    };
    void Open(int deviceIndex, InputSystem& input);
    void Close(SDL_JoystickID id, InputSystem& input);
    void Announce(const Pad& pad, InputSystem& input) const;
    void ReportUnmapped(int deviceIndex);

    bool _started = false;
    std::vector<Pad> _pads;
};

} // namespace Engine
