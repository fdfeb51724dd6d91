/*
 * Turns reported controller changes into per-frame button and axis state and settles which pad
 * drives. The Inject methods and ReleaseAll only append to one queue; Apply replays it in order,
 * through ApplyButton and Remove, and then empties it. The driver is kept as an id rather than a
 * pointer, because the pad list may move, and GetButton, GetAxis and Steering look the pad up
 * through Driving on each call. Apply has to run once a frame, as it also clears the previous
 * frame's presses, releases and flags.
 */
#include "engine/platform/GamepadState.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void GamepadState::InjectAdded(int padId, std::string name, bool canRumble) {
    _queued.push_back({Change::Kind::Added, padId, 0, 0.f, std::move(name), canRumble});
}

void GamepadState::InjectRemoved(int padId) { _queued.push_back({Change::Kind::Removed, padId}); }

// Count is the length of the held array, so letting it through would make ApplyButton index one
// past the end.
void GamepadState::InjectButton(int padId, GamepadButton button, bool down) {
    if (button == GamepadButton::Count) return;
    _queued.push_back({Change::Kind::Button, padId, static_cast<int>(button), down ? 1.f : 0.f});
}

void GamepadState::InjectAxis(int padId, GamepadAxis axis, float value) {
    if (axis == GamepadAxis::Count) return;
    _queued.push_back({Change::Kind::Axis, padId, static_cast<int>(axis), std::clamp(value, -1.f, 1.f)});
}

// Queues releases instead of clearing the state, so they pass through Apply and the driving pad's
// show up as ordinary button-up changes. The pads stay in the list and the driver stays the same.
void GamepadState::ReleaseAll() {
    for (const Pad& pad : _pads) {
        for (std::size_t b = 0; b < kButtons; ++b) {
            if (pad.held[b]) _queued.push_back({Change::Kind::Button, pad.id, static_cast<int>(b), 0.f});
        }
        for (std::size_t a = 0; a < kAxes; ++a) {
            if (pad.axes[a] != 0.f) _queued.push_back({Change::Kind::Axis, pad.id, static_cast<int>(a), 0.f});
        }
    }
}

GamepadState::Pad* GamepadState::Find(int padId) {
    auto it = std::find_if(_pads.begin(), _pads.end(), [padId](const Pad& p) { return p.id == padId; });
    return it == _pads.end() ? nullptr : &*it;
}

// Replays the queued plugging on top of the applied list, so the last change wins: a pad that is
// in, with Removed and then Added waiting, counts as known.
bool GamepadState::Knows(int padId) const {
    bool known = std::any_of(_pads.begin(), _pads.end(), [padId](const Pad& p) { return p.id == padId; });
    for (const Change& c : _queued) {
        if (c.padId == padId && c.kind == Change::Kind::Added) known = true;
        if (c.padId == padId && c.kind == Change::Kind::Removed) known = false;
    }
    return known;
}

const GamepadState::Pad* GamepadState::Driving() const {
    if (!_driving) return nullptr;
    auto it = std::find_if(_pads.begin(), _pads.end(), [this](const Pad& p) { return p.id == *_driving; });
    return it == _pads.end() ? nullptr : &*it;
}

void GamepadState::Apply() {
    _pressed.fill(false);
    _released.fill(false);
    _drivingLost = false;
    _used = false;
    for (const Change& c : _queued) {
        // Looked up afresh for each change, because adding or removing a pad can move the others
        // in the vector.
        Pad* pad = Find(c.padId);
        switch (c.kind) {
        case Change::Kind::Added:
            if (pad) { // announced again (a new world hearing of pads already in): keep its state
                pad->name = c.name;
                pad->canRumble = c.canRumble;
            } else {
                _pads.push_back({c.padId, c.name, c.canRumble, {}, {}});
            }
            break;
        case Change::Kind::Removed:
            if (pad) Remove(c.padId);
            break;
        case Change::Kind::Button:
            if (pad) ApplyButton(*pad, static_cast<std::size_t>(c.control), c.value != 0.f);
            break;
        case Change::Kind::Axis:
            if (!pad) break;
            pad->axes[static_cast<std::size_t>(c.control)] = c.value;
            // An empty driver equals no id, so a stick moved while no pad drives is stored but
            // does not count as use.
            if (_driving == pad->id && std::abs(c.value) >= kUsedTravel) _used = true;
            break;
        }
    }
    _queued.clear();
}

void GamepadState::ApplyButton(Pad& pad, std::size_t button, bool down) {
    if (pad.held[button] == down) return;
    pad.held[button] = down;
    if (down && !_driving) _driving = pad.id; // the first pad to press a button drives
    if (_driving != pad.id) return;
    if (down) {
        // A press and release in one queue leave the button not held, yet both edges are set for
        // the frame.
        _pressed[button] = true;
        _used = true;
    } else {
        _released[button] = true;
        _swallowed[button] = false;
    }
}

// The held buttons must be read before the driver is reset and the pad erased. A later press in
// the same queue can already make another pad drive, so the loss and that press may share a frame.
void GamepadState::Remove(int padId) {
    if (_driving == padId) {
        const Pad* pad = Driving();
        for (std::size_t b = 0; b < kButtons; ++b) {
            if (pad->held[b]) _released[b] = true;
        }
        _pressed.fill(false);
        _swallowed.fill(false);
        _driving.reset();
        _drivingLost = true;
    }
    std::erase_if(_pads, [padId](const Pad& p) { return p.id == padId; });
}

bool GamepadState::GetButton(GamepadButton button) const {
    const Pad* pad = Driving();
    return pad && pad->held[Index(button)] && !_swallowed[Index(button)];
}

float GamepadState::GetAxis(GamepadAxis axis) const {
    const Pad* pad = Driving();
    return pad ? pad->axes[static_cast<std::size_t>(axis)] : 0.f;
}

float GamepadState::Steering(const AnalogResponse& response) const {
    const Pad* pad = Driving();
    if (!pad) return 0.f;
    auto held = [pad](GamepadButton b) { return pad->held[Index(b)]; };
    const bool left = held(GamepadButton::DpadLeft) || held(GamepadButton::LeftShoulder);
    const bool right = held(GamepadButton::DpadRight) || held(GamepadButton::RightShoulder);
    // Left and right together cancel and leave steering to the analog controls. With responses of
    // 0.3 for the stick, 0.9 for the right trigger and 0.1 for the left, the triggers give 0.8 and
    // win; on a tie the stick does.
    if (left != right) return right ? 1.f : -1.f;
    const float stick = response.Apply(GetAxis(GamepadAxis::LeftX));
    const float triggers =
        response.Apply(GetAxis(GamepadAxis::TriggerRight)) - response.Apply(GetAxis(GamepadAxis::TriggerLeft));
    return std::abs(stick) >= std::abs(triggers) ? stick : triggers;
}

void GamepadState::Swallow(GamepadButton button) {
    // Only a button that reads as held is marked, since its release clears the mark; marking one
    // that is up would hide its next press.
    if (GetButton(button)) _swallowed[Index(button)] = true;
}

void GamepadState::Rumble(float low, float high, float seconds) {
    const Pad* pad = Driving();
    if (!pad || !pad->canRumble || seconds <= 0.f) return;
    _rumble = RumbleRequest{pad->id, std::clamp(low, 0.f, 1.f), std::clamp(high, 0.f, 1.f), seconds};
}

std::optional<GamepadState::RumbleRequest> GamepadState::TakeRumble() {
    std::optional<RumbleRequest> out = _rumble;
    _rumble.reset();
    return out;
}

} // namespace Engine
