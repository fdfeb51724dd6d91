/*
 * Collects key, pointer and controller changes in queues and turns them into one consistent state
 * per frame. OnInput does the work: it applies keys and pads, builds pointer events, notes the
 * last device, updates the interface actions and calls the listeners last, so they already see the
 * new frame's state. Injected changes are invisible until then. Listeners may add or remove
 * listeners while being called; those changes are held back and settled between events.
 */
#include "engine/platform/InputSystem.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/World.h"

namespace Engine {

void InputSystem::InjectPointerDown(int pointerId, glm::vec2 position) {
    _queuedPointers.push_back({Change::Down, pointerId, position});
}

void InputSystem::InjectPointerMove(int pointerId, glm::vec2 position) {
    _queuedPointers.push_back({Change::Move, pointerId, position});
}

void InputSystem::InjectPointerUp(int pointerId, glm::vec2 position) {
    _queuedPointers.push_back({Change::Up, pointerId, position});
}

void InputSystem::InjectKeyDown(Key key) {
    // Filtering None and Count here lets ApplyKeys index its arrays by a queued key without
    // checking.
    if (key != Key::None && key != Key::Count) _queuedKeys.push_back({key, true});
}

void InputSystem::InjectKeyUp(Key key) {
    if (key != Key::None && key != Key::Count) _queuedKeys.push_back({key, false});
}

void InputSystem::ReleaseAll() {
    for (std::size_t i = 0; i < kKeys; ++i) {
        if (_held[i]) _queuedKeys.push_back({static_cast<Key>(i), false});
    }
    // Pointers that are still down after what is already queued get an Up where they last were.
    std::vector<ActivePointer> remaining = _pointers;
    // Replays the queue on a copy to find where each pointer will end up. A pointer down at (10,
    // 10) with a Move to (20, 20) waiting gets its Up at (20, 20); one whose Up is already waiting
    // gets no second.
    for (const QueuedPointer& q : _queuedPointers) {
        auto it = std::find_if(remaining.begin(), remaining.end(),
                               [&](const ActivePointer& p) { return p.pointerId == q.pointerId; });
        if (q.change == Change::Down && it == remaining.end()) remaining.push_back({q.pointerId, q.position, q.position, 0.0});
        else if (q.change == Change::Move && it != remaining.end()) it->position = q.position;
        else if (q.change == Change::Up && it != remaining.end()) remaining.erase(it);
    }
    // Appended only after the loop above, which walks this same vector.
    for (const ActivePointer& p : remaining) _queuedPointers.push_back({Change::Up, p.pointerId, p.position});
    _gamepads.ReleaseAll();
}

// Covers the same three inputs that UpdateActions reads as the press action. Only held keys are
// marked, because ApplyKeys removes the mark on release; a mark on a key that is up would outlive
// this press and catch the next one.
void InputSystem::SwallowPress() {
    for (Key key : {Key::Return, Key::Space}) {
        if (_held[Index(key)]) _swallowed[Index(key)] = true;
    }
    _gamepads.Swallow(GamepadButton::A);
}

float InputSystem::Steering() const {
    const float keys = GetAxisRaw("Horizontal");
    // Opposite keys held together give 0 and so leave the steering to the pad, just as no keys do.
    return keys != 0.f ? keys : _gamepads.Steering(steeringResponse);
}

int InputSystem::AddPointerListener(PointerListener listener) {
    const int id = _nextListenerId++;
    // While listeners run, the list they are called from must not move: newcomers wait.
    (_dispatching ? _addedDuringDispatch : _listeners).push_back({id, std::move(listener)});
    return id;
}

void InputSystem::RemovePointerListener(int id) {
    // A listener still waiting to be added is not part of the walk, so it can be erased at once,
    // even during dispatch.
    std::erase_if(_addedDuringDispatch, [id](const Listener& l) { return l.id == id; });
    if (!_dispatching) {
        std::erase_if(_listeners, [id](const Listener& l) { return l.id == id; });
        return;
    }
    // It may be the listener running right now: keep its function alive, just never call it again.
    for (Listener& l : _listeners) {
        if (l.id == id) {
            // The mark makes Dispatch skip the entry, and SettleListenerChanges erases it once the
            // current event is done.
            l.id = kRemoved;
            _removedDuringDispatch = true;
        }
    }
}

// Two keys for the same side count once, and opposite sides cancel: Left with A gives -1, Left
// with D gives 1 - 1 = 0. A name other than the two below throws.
float InputSystem::GetAxisRaw(std::string_view axis) const {
    auto value = [this](Key minus1, Key minus2, Key plus1, Key plus2) {
        const bool negative = GetKey(minus1) || GetKey(minus2);
        const bool positive = GetKey(plus1) || GetKey(plus2);
        return (positive ? 1.f : 0.f) - (negative ? 1.f : 0.f);
    };
    if (axis == "Horizontal") return value(Key::Left, Key::A, Key::Right, Key::D);
    if (axis == "Vertical") return value(Key::Down, Key::S, Key::Up, Key::W);
    throw std::invalid_argument("Unknown input axis '" + std::string(axis) + "'");
}

void InputSystem::OnInput() {
    const bool keyDown = ApplyKeys();
    _gamepads.Apply();
    // Without a current world the time is 0, so press times and action updates get that value.
    const double now = World::HasCurrent() ? World::Current().GetClock().RealTime() : 0.0;
    BuildPointerEvents(now);
    const bool pointerDown = std::any_of(_frameEvents.begin(), _frameEvents.end(),
                                         [](const PointerEvent& e) { return e.type == PointerEventType::Down; });
    // The later tests override the earlier ones, so within one frame a pad beats the keyboard and
    // the keyboard beats a pointer. A frame without any of them keeps the previous device.
    if (pointerDown) _lastDevice = InputDevice::Touch;
    if (keyDown) _lastDevice = InputDevice::Keyboard;
    if (_gamepads.Used()) _lastDevice = InputDevice::Gamepad;
    UpdateActions(now);
    Dispatch();
}

// Returns whether a key went from up to down. A repeated down for a held key changes nothing, so
// key repeat makes no new presses. Down and up in one queue leave the key up but set both its
// pressed and released flags.
bool InputSystem::ApplyKeys() {
    _pressed.fill(false);
    _released.fill(false);
    bool anyDown = false;
    for (const QueuedKey& q : _queuedKeys) {
        const std::size_t i = Index(q.key);
        if (q.down && !_held[i]) {
            _held[i] = true;
            _pressed[i] = true;
            anyDown = true;
        } else if (!q.down && _held[i]) {
            _held[i] = false;
            _released[i] = true;
            _swallowed[i] = false;
        }
    }
    _queuedKeys.clear();
    return anyDown;
}

// Must follow ApplyKeys and the pads' Apply, since it reads the edges they have just set.
// Directions are passed as held states and the stick without the steering response, while the
// other actions fire on the press edge alone.
void InputSystem::UpdateActions(double now) {
    const GamepadState& pad = _gamepads;
    auto held = [&](Key key, GamepadButton button) { return GetKey(key) || pad.GetButton(button); };
    InterfaceActions::Frame frame;
    frame.directions = {held(Key::Up, GamepadButton::DpadUp), held(Key::Down, GamepadButton::DpadDown),
                        held(Key::Left, GamepadButton::DpadLeft), held(Key::Right, GamepadButton::DpadRight)};
    frame.stick = {pad.GetAxis(GamepadAxis::LeftX), pad.GetAxis(GamepadAxis::LeftY)};
    const bool tab = GetKeyDown(Key::Tab);
    frame.next = tab && !GetKey(Key::Shift);
    frame.previous = tab && GetKey(Key::Shift);
    frame.press = GetKeyDown(Key::Return) || GetKeyDown(Key::Space) || pad.GetButtonDown(GamepadButton::A);
    frame.back = GetKeyDown(Key::Escape) || GetKeyDown(Key::Back) || pad.GetButtonDown(GamepadButton::B);
    frame.pause = pad.GetButtonDown(GamepadButton::Start);
    _actions.Update(frame, now);
}

// The result points into the vector, so it is good only until a pointer is added or erased.
InputSystem::ActivePointer* InputSystem::FindPointer(int pointerId) {
    auto it = std::find_if(_pointers.begin(), _pointers.end(),
                           [pointerId](const ActivePointer& p) { return p.pointerId == pointerId; });
    return it == _pointers.end() ? nullptr : &*it;
}

// Replays the queued changes against the active pointers, so within a frame events keep the order
// in which they arrived. Moves and releases of a pointer that is not down are dropped.
void InputSystem::BuildPointerEvents(double now) {
    _frameEvents.clear();
    auto emit = [this](PointerEventType type, const ActivePointer& p, glm::vec2 delta) {
        PointerEvent e;
        e.type = type;
        e.data = {p.position, p.pressPosition, delta, p.pointerId, p.pressTime};
        _frameEvents.push_back(e);
    };
    for (const QueuedPointer& q : _queuedPointers) {
        ActivePointer* p = FindPointer(q.pointerId);
        switch (q.change) {
        case Change::Down:
            if (p) { // a second press without a release: close the first one where it was
                // Copied first, because the erase destroys the entry that the Up event is built
                // from.
                const ActivePointer old = *p;
                std::erase_if(_pointers, [&](const ActivePointer& a) { return a.pointerId == old.pointerId; });
                emit(PointerEventType::Up, old, glm::vec2(0.f));
            }
            _pointers.push_back({q.pointerId, q.position, q.position, now});
            emit(PointerEventType::Down, _pointers.back(), glm::vec2(0.f));
            break;
        case Change::Move:
            if (!p || p->position == q.position) break;
            {
                const glm::vec2 delta = q.position - p->position;
                p->position = q.position;
                emit(PointerEventType::Drag, *p, delta);
            }
            break;
        case Change::Up:
            if (!p) break;
            {
                // The last stretch of travel is carried by the Up itself, without a Drag: a
                // pointer last at (10, 10) and released at (14, 10) gives an Up at (14, 10) with
                // delta (4, 0).
                const glm::vec2 delta = q.position - p->position;
                ActivePointer released = *p;
                released.position = q.position;
                std::erase_if(_pointers, [&](const ActivePointer& a) { return a.pointerId == q.pointerId; });
                emit(PointerEventType::Up, released, delta);
            }
            break;
        }
    }
    _queuedPointers.clear();
}

void InputSystem::Dispatch() {
    // Reset however the walk ends: a listener that throws must not leave the list frozen.
    struct Walk {
        InputSystem& input;
        explicit Walk(InputSystem& i) : input(i) { input._dispatching = true; }
        ~Walk() {
            // Settling comes before the flag is cleared, so removed entries are gone by the time
            // the list counts as free to change.
            input.SettleListenerChanges();
            input._dispatching = false;
        }
    } walk(*this);
    for (PointerEvent& e : _frameEvents) {
        // The list keeps its length during the event (additions wait), so indexing is safe and
        // nothing is copied per event.
        for (std::size_t i = 0; i < _listeners.size(); ++i) {
            // The mark is checked just before each call, so a listener removed by an earlier one
            // no longer hears even the current event.
            if (_listeners[i].id != kRemoved) _listeners[i].fn(e);
        }
        SettleListenerChanges(); // additions hear from the next event on
    }
}

// Runs only between events or at the end of the walk, never while a listener is being called, as
// it may move or destroy their functions. Newcomers go to the end, which keeps the order of
// registration.
void InputSystem::SettleListenerChanges() {
    if (_removedDuringDispatch) {
        std::erase_if(_listeners, [](const Listener& l) { return l.id == kRemoved; });
        _removedDuringDispatch = false;
    }
    if (_addedDuringDispatch.empty()) return;
    for (Listener& l : _addedDuringDispatch) _listeners.push_back(std::move(l));
    _addedDuringDispatch.clear();
}

} // namespace Engine
