/*
 * Forwards game code's clock reads and SetTimeScale to the clock of the current world; while no
 * world exists, World::Current throws std::logic_error.
 */
#include "engine/Time.h"

#include "engine/World.h"

namespace Engine {

float Time::DeltaTime() { return World::Current().GetClock().DeltaTime(); }
float Time::UnscaledDeltaTime() { return World::Current().GetClock().UnscaledDeltaTime(); }
// Needs no world, unlike the other readings: the step length is a constant of Clock.
float Time::FixedDeltaTime() { return Clock::kFixedStep; }
double Time::GameTime() { return World::Current().GetClock().GameTime(); }
double Time::FixedTime() { return World::Current().GetClock().FixedTime(); }
double Time::RealTime() { return World::Current().GetClock().RealTime(); }
float Time::TimeScale() { return World::Current().GetClock().TimeScale(); }
void Time::SetTimeScale(float scale) { World::Current().GetClock().SetTimeScale(scale); }
std::uint64_t Time::FrameCount() { return World::Current().GetClock().FrameCount(); }

} // namespace Engine
