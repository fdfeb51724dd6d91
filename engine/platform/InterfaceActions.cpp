/*
 * Turns one frame of held directions, stick position and one-shot flags into the set of actions
 * that fired. Update settles the stick first, then merges it with the keys and D-pad, so both
 * share one repeat timer per direction. The other actions are copied through and do not repeat
 * here.
 */
#include "engine/platform/InterfaceActions.h"

namespace Engine {

namespace {
constexpr std::size_t Slot(InterfaceAction action) { return static_cast<std::size_t>(action); }
} // namespace

void InterfaceActions::UpdateStick(glm::vec2 stick) {
    // Up, Down, Left, Right: how far the stick is pushed each way.
    const std::array<float, 4> push{stick.y, -stick.y, -stick.x, stick.x};
    for (std::size_t i = 0; i < 4; ++i) {
        // A stick at 0.4 keeps a direction already held (limit 0.3) but does not start one (limit
        // 0.5).
        const float threshold = _stickHeld[i] ? kStickRelease : kStickEngage;
        _stickHeld[i] = push[i] >= threshold;
    }
}

void InterfaceActions::UpdateDirection(std::size_t index, bool held, double now) {
    bool fire = false;
    if (held && !_held[index]) {
        fire = true;
        _nextRepeat[index] = now + kFirstRepeat;
    } else if (held && now >= _nextRepeat[index]) {
        fire = true;
        // Counted from now, so a long frame gives one repeat, not a burst.
        _nextRepeat[index] = now + kRepeat;
    }
    _held[index] = held;
    _fired[index] = fire; // Up..Right are the first four actions
}

void InterfaceActions::Update(const Frame& frame, double realTime) {
    static_assert(Slot(InterfaceAction::Up) == 0 && Slot(InterfaceAction::Right) == 3);
    UpdateStick(frame.stick);
    for (std::size_t i = 0; i < 4; ++i) UpdateDirection(i, frame.directions[i] || _stickHeld[i], realTime);
    _fired[Slot(InterfaceAction::Next)] = frame.next;
    _fired[Slot(InterfaceAction::Previous)] = frame.previous;
    _fired[Slot(InterfaceAction::Press)] = frame.press;
    _fired[Slot(InterfaceAction::Back)] = frame.back;
    _fired[Slot(InterfaceAction::Pause)] = frame.pause;
}

} // namespace Engine
