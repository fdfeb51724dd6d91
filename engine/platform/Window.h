#pragma once
// ---------------------------------------------------------------------------
// Window: the game's one window with its OpenGL 3.3 core context.
//
// Opening it makes the context current on the calling thread and tells
// Engine::Screen the drawable size in pixels (which on a high-DPI screen is
// larger than the window's own size) and the display's density. Failing to
// open it or to get a 3.3 context throws std::runtime_error carrying SDL's
// reason; nothing half-made is left behind. Vsync is asked for and quietly
// dropped if the driver refuses it.
//
// PumpEvents drains SDL's queue once per frame: input goes to the current
// world's InputSystem, size changes to Screen, and quit requests, focus
// changes and visibility changes to the callbacks. Losing focus releases
// every held key and pointer so nothing stays stuck down while the game is
// away. The window counts as hidden from a minimise or hide until it is
// restored or shown again, and while the system has sent the application
// to the background (SDL's app events on phones); each callback fires only
// when its state really changes. A window opened hidden for a test still
// counts as visible: only those events make it hidden.
//
// With `gamepads` set, the window also opens the game controllers
// (GamepadInput) and hands them their events from the same pump.
// ---------------------------------------------------------------------------
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/platform/SdlEventTranslator.h"

struct SDL_Window;

namespace Engine {

class GamepadInput;
class InputSystem;

struct WindowSettings {
    std::string title = "Scrumble";
    int width = 540; // window size; the default is a portrait phone
    int height = 960;
    bool fullscreen = false;
    bool resizable = true;
    bool vsync = true;
    bool hidden = false; // for tests and screenshot runs that need a context but no visible window
    bool gamepads = false; // open the game controllers too
    std::filesystem::path gamepadMappings{}; // extra controller mappings (see GamepadInput), or empty
};

class Window {
public:
    explicit Window(const WindowSettings& settings = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Whether a window could open at all: on the desktop a display must be named (DISPLAY,
    // WAYLAND_DISPLAY or SDL_VIDEODRIVER); a page always has its canvas.
    static bool DisplayAvailable();

    // Handles every pending SDL event; input goes to `input`, or to the current world's input if null.
    void PumpEvents(InputSystem* input = nullptr);
    // Shows the frame just drawn.
    void Swap();

    glm::ivec2 DrawableSize() const;
    glm::ivec2 WindowSize() const;
    bool VsyncEnabled() const { return _vsync; }
    bool HasFocus() const { return _focused; }
    // False while minimised, hidden or in the background: nothing drawn would be seen.
    bool IsVisible() const { return !_minimised && !_background; }
    // The refresh rate of the window's display in Hz; 60 where the display does not say.
    int RefreshRate() const;
    // Blocks until an event arrives or `milliseconds` pass; the next PumpEvents handles that event first.
    void WaitForEvent(int milliseconds);
    // The game controllers, or null when the settings did not ask for them.
    GamepadInput* Gamepads() { return _gamepads.get(); }

    std::function<void()> onQuit;
    std::function<void(bool)> onFocusChanged;
    std::function<void(bool)> onVisibilityChanged; // true: visible again

private:
    void UpdateScreen();
    void Close();
    void HandleEvent(const SDL_Event& event, InputSystem* input);
    void HandleWindowEvent(const SDL_Event& event, InputSystem* input);
    void SetFocused(bool focused, InputSystem* input);
    // Applies a change of one of the two reasons to be unseen and reports a change of the result.
    void SetUnseen(bool& reason, bool unseen);

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    SdlEventTranslator _translator;
    bool _vsync = false;
    bool _focused = true;
    bool _minimised = false;  // minimised or hidden
    bool _background = false; // the system sent the application to the background
    SDL_Event _waited{};      // the event that ended WaitForEvent, not yet handled
    bool _hasWaited = false;
    std::unique_ptr<GamepadInput> _gamepads;
};

} // namespace Engine
