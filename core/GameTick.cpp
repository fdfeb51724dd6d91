/*
 * Runs the phase list as three adjoining ranges, in enum order.
 */
#include "core/GameTick.h"

namespace Scrumble::Game {

// `end` is excluded, so passes sharing a boundary never repeat a phase.
void GameTick::Run(TickPhase first, TickPhase end) {
    for (auto i = static_cast<std::size_t>(first); i < static_cast<std::size_t>(end); ++i) _phases[i].Raise();
}

void GameTick::RunFixedStep() { Run(TickPhase::KartMotion, kFirstUpdatePhase); }

void GameTick::RunUpdate() { Run(kFirstUpdatePhase, kFirstLatePhase); }

void GameTick::RunLate() { Run(kFirstLatePhase, TickPhase::Count); }

} // namespace Scrumble::Game
