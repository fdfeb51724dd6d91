/*
 * Turns raw travel into a response: with the defaults, -0.6 becomes -((0.6 - 0.2) / 0.8)^1.5,
 * about -0.35.
 */
#include "engine/platform/AnalogResponse.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float AnalogResponse::Apply(float value) const {
    const float travel = std::min(std::abs(value), 1.f);
    if (travel <= deadZone || deadZone >= 1.f) return 0.f;
    const float past = (travel - deadZone) / (1.f - deadZone);
    return std::copysign(std::pow(past, exponent), value);
}

} // namespace Engine
