#include "engine/platform/Window.h"

#include <cstdlib>

namespace Engine {

// Without one of these SDL would fail slowly or pick a driver that shows nothing.
bool Window::DisplayAvailable()
{
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER");
}

} // namespace Engine
