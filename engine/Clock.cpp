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

float Clock::StepShare() const {
    const double share = (_gameTime - _fixedTime) / static_cast<double>(kFixedStep);
    return static_cast<float>(std::clamp(share, 0.0, 1.0));
}

} // namespace Engine
