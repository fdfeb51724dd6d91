/*
 * Calls the frame in a blocking loop until it returns false, then finishes.
 */
#include "engine/platform/FrameLoop.h"

namespace Engine {

void FrameLoop::Run(std::function<bool()> frame, std::function<void()> finish)
{
    while (frame()) {
    }
    if (finish) finish();
}

bool FrameLoop::HostPaced() { return false; }

} // namespace Engine
