#include "engine/platform/FrameLoop.h"

#include <utility>

#include <emscripten/emscripten.h>

namespace Engine {

namespace {

struct Loop {
    std::function<bool()> frame;
    std::function<void()> finish;
};

void OneFrame(void* state)
{
    auto* loop = static_cast<Loop*>(state);
    if (loop->frame()) return;
    emscripten_cancel_main_loop();
    if (loop->finish) loop->finish();
    delete loop;
}

} // namespace

void FrameLoop::Run(std::function<bool()> frame, std::function<void()> finish)
{
    // 0 frames a second: the browser's animation frames pace the calls. The call returns at once
    // (no simulated infinite loop: unwinding through the caller's frames would hand their stack to
    // the next callbacks), so what the frame uses lives on the heap.
    emscripten_set_main_loop_arg(&OneFrame, new Loop{std::move(frame), std::move(finish)}, 0, 0);
}

bool FrameLoop::HostPaced() { return true; }

} // namespace Engine
