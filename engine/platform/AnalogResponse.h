#pragma once
// ---------------------------------------------------------------------------
// AnalogResponse: how far a stick or trigger is pushed, turned into how much
// it asks for. Inside the dead zone it asks for nothing, so a stick that
// rests a little off centre leaves the kart going straight; past it the
// rest of the travel is rescaled to 0..1 and bent by the curve's exponent,
// which leaves fine control near the middle and the full value at the end
// of the travel. The sign is kept; values beyond ±1 count as ±1.
// ---------------------------------------------------------------------------

namespace Engine {

struct AnalogResponse {
    float deadZone = 0.2f; // of the travel that asks for nothing
    float exponent = 1.5f; // 1 is linear; above 1 is gentler near the middle

    float Apply(float value) const;
};

} // namespace Engine
