#pragma once
// Fixture of the tween tests: a clock and a manager of their own, linear tweens of plain floats,
// and time that moves in exact steps (quarter seconds unless asked otherwise).
#include <cmath>

#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace TweenTesting {

class TweenFixture : public ::testing::Test {
protected:
    Engine::Clock clock;
    Engine::TweenManager tweens{clock};
    float x = 0.f; // three floats to animate
    float y = 0.f;
    float z = 0.f;

    static Engine::Tween Linear(float& v, float end, float duration) {
        return Engine::Tweens::To<float>(
                   nullptr, [&v] { return v; }, [&v](float n) { v = n; }, end, duration)
            .SetEase(Engine::Ease::Linear);
    }
    void Run(float seconds, float step = 0.25f) {
        for (long i = std::lround(seconds / step); i > 0; --i) tweens.Update(step, step);
    }
};

} // namespace TweenTesting
