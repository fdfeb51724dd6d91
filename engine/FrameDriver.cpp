/*
 * Every run helper advances the world through Step, which hands one frame length to World::Frame.
 */
#include "engine/FrameDriver.h"

#include "engine/World.h"

namespace Engine {

void FrameDriver::Step(float unscaledDelta) { _world.Frame(unscaledDelta); }

void FrameDriver::RunFrames(int count) {
    for (int i = 0; i < count; ++i) Step();
}

void FrameDriver::RunSeconds(double seconds) {
    // The 1e-9 absorbs rounding in the summed frame lengths, so a tiny shortfall costs no extra
    // frame.
    const double end = _world.GetClock().RealTime() + seconds - 1e-9;
    while (_world.GetClock().RealTime() < end) Step();
}

bool FrameDriver::RunUntil(const std::function<bool()>& pred, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        Step();
        if (pred()) return true;
    }
    return false;
}

} // namespace Engine
