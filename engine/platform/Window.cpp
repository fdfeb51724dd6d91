#include "engine/platform/Window.h"

#include <stdexcept>
#include <string>

#include <SDL.h>

#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/platform/GamepadInput.h"
#include "engine/platform/InputSystem.h"
#include "engine/render/gl/GLTarget.h"

namespace Engine {

namespace {
constexpr float kFallbackDpi = 160.f;
constexpr int kFallbackRefreshRate = 60;

// Call this straight after the SDL call that failed: SDL_GetError gives the latest error message,
// which another SDL call may replace.
[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what + ": " + SDL_GetError());
}
} // namespace

Window::Window(const WindowSettings& settings) {
    // One finger is one pointer: SDL must not invent mouse events from touches or the reverse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) Fail("Cannot start SDL video");
    try {
        const GLTarget::Context wanted = GLTarget::WantedContext();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, wanted.profileMask);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, wanted.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, wanted.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
        if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
        if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
        _window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   settings.width, settings.height, flags);
        if (!_window) Fail("Cannot open the window");
        _context = SDL_GL_CreateContext(_window);
        if (!_context) Fail(std::string("Cannot create an ") + wanted.name + " context");
        if (SDL_GL_MakeCurrent(_window, static_cast<SDL_GLContext>(_context)) != 0) Fail("Cannot use the OpenGL context");
        int major = 0, minor = 0;
        SDL_GL_GetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, &major);
        SDL_GL_GetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, &minor);
        if (major * 10 + minor < wanted.major * 10 + wanted.minor) {
            throw std::runtime_error(std::string(wanted.name) + " is needed, the driver offers " + std::to_string(major) + "." +
                                     std::to_string(minor));
        }
    } catch (...) {
        Close();
        // Nothing of ours is open: let a failed start leave SDL as it found it.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw;
    }
    if (settings.vsync) {
        // Adaptive vsync first (tears rather than halving the rate on a late frame), then plain vsync.
        _vsync = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
        // Usual for software renderers and some drivers: worth knowing, not a fault.
        if (!_vsync) Log::Info(std::string("Vsync refused, running without it: ") + SDL_GetError());
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    if (settings.gamepads) _gamepads = std::make_unique<GamepadInput>(settings.gamepadMappings);
    UpdateScreen();
}

Window::~Window() {
    _gamepads.reset();
    Close();
}

void Window::Close() {
    // The context goes before the window it was made for. Nulling both pointers makes a second
    // Close do nothing, and the checks let it run after a half-finished start.
    if (_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    _context = nullptr;
    if (_window) SDL_DestroyWindow(_window);
    _window = nullptr;
    // Once a window has opened, SDL video stays up for the rest of the process: shutting it down
    // unloads the GL driver, which makes the next window slow to open and hides the driver's own
    // allocations from leak checks.
}

glm::ivec2 Window::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return {w, h};
}

glm::ivec2 Window::WindowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    return {w, h};
}

int Window::RefreshRate() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(_window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    return kFallbackRefreshRate;
}

void Window::UpdateScreen() {
    const glm::ivec2 pixels = DrawableSize();
    _translator.SetSizes(WindowSize(), pixels);
    // The fallback density stays in place if the display is unknown, the query fails or it reports
    // zero, so Screen is given a positive value in each case.
    float dpi = kFallbackDpi;
    float ddpi = 0.f;
    const int display = SDL_GetWindowDisplayIndex(_window);
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0.f) dpi = ddpi;
    // The safe area is the whole drawable: no edge is held back.
    Screen::Set(pixels.x, pixels.y,
                SafeArea{0.f, 0.f, static_cast<float>(pixels.x), static_cast<float>(pixels.y)}, dpi);
}

void Window::PumpEvents(InputSystem* input) {
    if (!input && World::HasCurrent()) input = &World::Current().System<InputSystem>();
    if (_gamepads && input) _gamepads->Sync(*input);
    if (_hasWaited) {
        _hasWaited = false;
        HandleEvent(_waited, input);
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event, input);
}

void Window::HandleEvent(const SDL_Event& event, InputSystem* input) {
    if (input && _translator.Translate(event, *input)) return;
    if (input && _gamepads && _gamepads->Handle(event, *input)) return;
    switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        if (onQuit) onQuit();
        break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
        SetUnseen(_background, true);
        break;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
        SetUnseen(_background, false);
        break;
    case SDL_WINDOWEVENT:
        HandleWindowEvent(event, input);
        break;
    default:
        break;
    }
}

void Window::HandleWindowEvent(const SDL_Event& event, InputSystem* input) {
    switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
        UpdateScreen();
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
        SetFocused(event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED, input);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        SetUnseen(_minimised, true);
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
        SetUnseen(_minimised, false);
        break;
    default:
        break;
    }
}

void Window::SetFocused(bool focused, InputSystem* input) {
    if (focused == _focused) return;
    _focused = focused;
    if (!focused && input) input->ReleaseAll();
    if (onFocusChanged) onFocusChanged(focused);
}

void Window::SetUnseen(bool& reason, bool unseen) {
    const bool wasVisible = IsVisible();
    reason = unseen;
    if (IsVisible() != wasVisible && onVisibilityChanged) onVisibilityChanged(IsVisible());
}

void Window::WaitForEvent(int milliseconds) {
    // The event is taken off the queue here (peeking would leave SDL's end-of-poll marker in front
    // of events that come later, and PumpEvents would miss them for a frame); it is handled first.
    if (_hasWaited) return;
    _hasWaited = SDL_WaitEventTimeout(&_waited, milliseconds) == 1;
}

void Window::Swap() { SDL_GL_SwapWindow(_window); }

} // namespace Engine
