#include "engine/tween/TweenManager.h"

#include <stdexcept>

#include "engine/tween/TweenCore.h"

namespace Engine {

namespace {
TweenManager* g_current = nullptr;
} // namespace

TweenManager::TweenManager(const Clock& clock) : _clock(clock), _previous(g_current) { g_current = this; }

TweenManager::~TweenManager() {
    ++_passDepth; // anything a dying capture might add lands in _pending, which is dropped below too
    for (std::size_t i = 0; i < _tweens.size(); ++i) _tweens[i]->Abandon();
    for (std::size_t i = 0; i < _pending.size(); ++i) _pending[i]->Abandon();
    if (g_current == this) {
        g_current = _previous;
    } else {
        // Not the most recent one: unlink it from the chain of managers.
        for (TweenManager* m = g_current; m; m = m->_previous) {
            if (m->_previous == this) {
                m->_previous = _previous;
                break;
            }
        }
    }
}

TweenManager& TweenManager::Current() {
    if (!g_current) throw std::logic_error("No tween manager exists: create an engine world first");
    return *g_current;
}

bool TweenManager::HasCurrent() { return g_current != nullptr; }

void TweenManager::Add(std::shared_ptr<TweenCore> tween) {
    if (!tween) return;
    (_passDepth > 0 ? _pending : _tweens).push_back(std::move(tween));
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    BeginPass();
    // The list does not change during the pass (additions wait in _pending), so plain indexing is safe.
    for (std::size_t i = 0; i < _tweens.size(); ++i) {
        if (!_tweens[i]->InFixedStep()) _tweens[i]->Step(deltaTime, unscaledDeltaTime);
    }
    EndPass();
}

void TweenManager::FixedStep(float step) {
    BeginPass();
    for (std::size_t i = 0; i < _tweens.size(); ++i) {
        if (_tweens[i]->InFixedStep()) _tweens[i]->Step(step, step);
    }
    EndPass();
}

template <class Fn>
void TweenManager::ForEachInPlay(Fn&& fn) {
    BeginPass();
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenCore& t = *_tweens[i];
        if (t.IsActive() && !t.IsNested()) fn(t);
    }
    // Only those pending before the walk: callbacks may keep adding to the list.
    const std::size_t pending = _pending.size();
    for (std::size_t i = 0; i < pending; ++i) {
        TweenCore& t = *_pending[i];
        if (t.IsActive() && !t.IsNested()) fn(t);
    }
    EndPass();
}

void TweenManager::KillAll(bool complete) {
    ForEachInPlay([complete](TweenCore& t) { t.Kill(complete); });
}

void TweenManager::Kill(const Object* target, bool complete) {
    if (!target) return;
    ForEachInPlay([target, complete](TweenCore& t) {
        if (t.Target() == target) t.Kill(complete);
    });
}

std::size_t TweenManager::ActiveCount() const {
    std::size_t count = 0;
    for (const auto& t : _tweens) count += t->IsActive() && !t->IsNested();
    for (const auto& t : _pending) count += t->IsActive() && !t->IsNested();
    return count;
}

void TweenManager::EndPass() {
    if (_passDepth > 1) {
        --_passDepth;
        return;
    }
    // Still inside the pass while cleaning up: releasing a capture may run a destructor that adds a tween.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _tweens.size(); ++i) {
        TweenCore& t = *_tweens[i];
        if (!t.IsActive()) {
            t.Abandon(); // lets go of its callbacks now that none of them is running
            continue;
        }
        if (t.IsNested()) continue; // its sequence drives it from now on
        if (kept != i) _tweens[kept] = std::move(_tweens[i]);
        ++kept;
    }
    _tweens.erase(_tweens.begin() + static_cast<std::ptrdiff_t>(kept), _tweens.end());
    for (std::size_t i = 0; i < _pending.size(); ++i) {
        std::shared_ptr<TweenCore> t = std::move(_pending[i]);
        if (!t->IsActive()) {
            t->Abandon();
        } else if (!t->IsNested()) {
            _tweens.push_back(std::move(t));
        }
    }
    _pending.clear();
    --_passDepth;
}

} // namespace Engine
