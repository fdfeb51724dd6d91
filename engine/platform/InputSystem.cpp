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
    for (const QueuedPointer& q : _queuedPointers) {
        auto it = std::find_if(remaining.begin(), remaining.end(),
                               [&](const ActivePointer& p) { return p.pointerId == q.pointerId; });
        if (q.change == Change::Down && it == remaining.end()) remaining.push_back({q.pointerId, q.position, q.position, 0.0});
        else if (q.change == Change::Move && it != remaining.end()) it->position = q.position;
        else if (q.change == Change::Up && it != remaining.end()) remaining.erase(it);
    }
    for (const ActivePointer& p : remaining) _queuedPointers.push_back({Change::Up, p.pointerId, p.position});
}

int InputSystem::AddPointerListener(PointerListener listener) {
    const int id = _nextListenerId++;
    _listeners.push_back({id, std::move(listener)});
    return id;
}

void InputSystem::RemovePointerListener(int id) {
    std::erase_if(_listeners, [id](const Listener& l) { return l.id == id; });
}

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
    ApplyKeys();
    const double now = World::HasCurrent() ? World::Current().GetClock().RealTime() : 0.0;
    BuildPointerEvents(now);
    Dispatch();
}

void InputSystem::ApplyKeys() {
    _pressed.fill(false);
    _released.fill(false);
    for (const QueuedKey& q : _queuedKeys) {
        const std::size_t i = Index(q.key);
        if (q.down && !_held[i]) {
            _held[i] = true;
            _pressed[i] = true;
        } else if (!q.down && _held[i]) {
            _held[i] = false;
            _released[i] = true;
        }
    }
    _queuedKeys.clear();
}

InputSystem::ActivePointer* InputSystem::FindPointer(int pointerId) {
    auto it = std::find_if(_pointers.begin(), _pointers.end(),
                           [pointerId](const ActivePointer& p) { return p.pointerId == pointerId; });
    return it == _pointers.end() ? nullptr : &*it;
}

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
    for (PointerEvent& e : _frameEvents) {
        // Listeners may change the list while they run: walk the ids of a snapshot.
        std::vector<int> ids;
        ids.reserve(_listeners.size());
        for (const Listener& l : _listeners) ids.push_back(l.id);
        for (int id : ids) {
            auto it = std::find_if(_listeners.begin(), _listeners.end(), [id](const Listener& l) { return l.id == id; });
            if (it == _listeners.end()) continue;
            PointerListener fn = it->fn; // the listener may remove itself while running
            fn(e);
        }
    }
}

} // namespace Engine
