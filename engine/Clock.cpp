#include "engine/Clock.h"

#include <algorithm>

namespace Engine {

float Clock::BeginFrame(float unscaledDelta) {
    ++_frameCount;
    _unscaledDeltaTime = std::max(0.f, unscaledDelta);
    _realTime += _unscaledDeltaTime;
    // A long stall (a breakpoint, a slow load) must not fire a burst of steps.
    _deltaTime = std::min(_unscaledDeltaTime, kMaxStepsPerFrame) * _timeScale;
    _gameTime += _deltaTime;
    return _deltaTime;
}

void Clock::BeginFixedStep() {
    _inFixedStep = true;
    _fixedTime += kFixedStep;
}

void Clock::EndFixedStep() { _inFixedStep = false; }

} // namespace Engine
