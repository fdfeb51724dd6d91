#include "engine/platform/Window.h"

namespace Engine {

// The page's canvas is the window.
bool Window::DisplayAvailable() { return true; }

} // namespace Engine
