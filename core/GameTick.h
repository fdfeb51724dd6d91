#pragma once
// ---------------------------------------------------------------------------
// GameTick: the one ordered list of the game's per-tick work.
//
// A system registers an operation into its phase (TickPhase) when its
// component is enabled and unregisters it, with an equal (target, operation)
// pair, when it is disabled. The application manager runs the fixed step from
// the engine's fixed-step callback, the update pass from its frame callback
// and the late pass from its late-frame callback; nothing else drives the
// game per tick.
//
// Each phase is an ActionEventList: a phase runs the systems registered when
// it starts, so a system enabled during a tick joins from the next phase that
// starts, and a steady match allocates nothing.
//
// Usage:
//   GameTick::Register(TickPhase::Arena, this, &LevelStage::DoUpdate);   // OnEnable
//   GameTick::Unregister(TickPhase::Arena, this, &LevelStage::DoUpdate); // OnDisable
// ---------------------------------------------------------------------------
#include <array>

#include "core/ActionEventList.h"
#include "core/TickPhase.h"

namespace Scrumble::Game {

class GameTick {
public:
    GameTick() = delete;

    using Phase = ActionEventList<>;

    template <class T, class C>
    static void Register(TickPhase phase, T* target, void (C::*operation)()) {
        At(phase).Subscribe(target, operation);
    }
    template <class T, class C>
    static void Unregister(TickPhase phase, T* target, void (C::*operation)()) {
        At(phase).Unsubscribe(target, operation);
    }

    // Runs the fixed step's phases in order (once per physics step, before it).
    static void RunFixedStep();
    // Runs the update pass's phases in order (once per frame, before its routines and tweens).
    static void RunUpdate();
    // Runs the late pass's phases in order (once per frame, after its routines and tweens).
    static void RunLate();

    // The systems registered in a phase, for tests.
    static std::size_t Registered(TickPhase phase) { return At(phase).Count(); }

private:
    static Phase& At(TickPhase phase) { return _phases[static_cast<std::size_t>(phase)]; }
    static void Run(TickPhase first, TickPhase end);

    static inline std::array<Phase, static_cast<std::size_t>(TickPhase::Count)> _phases{};
};

} // namespace Scrumble::Game
