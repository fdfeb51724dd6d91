#include "engine/tween/SequenceCore.h"

#include <algorithm>

namespace Engine {

SequenceCore::SequenceCore(const Object* target) : TweenCore(target, 0.f) {}

bool SequenceCore::Accepts(const std::shared_ptr<TweenCore>& tween) const {
    return CanEdit() && tween && tween.get() != this && tween->IsActive() && !tween->IsNested() &&
           !tween->HasStarted();
}

void SequenceCore::Place(double atTime, std::shared_ptr<TweenCore> tween, std::function<void()> callback) {
    const double length = tween ? tween->NestedLength() : 0.0;
    if (tween) tween->MarkNested();
    const auto at = std::upper_bound(_entries.begin(), _entries.end(), atTime,
                                     [](double t, const Entry& e) { return t < e.start; });
    _entries.insert(at, Entry{atTime, length, std::move(tween), std::move(callback)});
    SetDuration(std::max(Duration(), atTime + length));
}

bool SequenceCore::Append(const std::shared_ptr<TweenCore>& tween) {
    if (!Accepts(tween)) return false;
    _lastPlacement = Duration();
    Place(_lastPlacement, tween, nullptr);
    return true;
}

bool SequenceCore::Join(const std::shared_ptr<TweenCore>& tween) {
    if (!Accepts(tween)) return false;
    Place(_lastPlacement, tween, nullptr);
    return true;
}

bool SequenceCore::Insert(double atTime, const std::shared_ptr<TweenCore>& tween) {
    if (!Accepts(tween)) return false;
    _lastPlacement = std::max(0.0, atTime);
    Place(_lastPlacement, tween, nullptr);
    return true;
}

bool SequenceCore::AppendInterval(double seconds) {
    if (!CanEdit()) return false;
    SetDuration(Duration() + std::max(0.0, seconds));
    return true;
}

bool SequenceCore::PrependInterval(double seconds) {
    if (!CanEdit()) return false;
    const double shift = std::max(0.0, seconds);
    for (Entry& e : _entries) e.start += shift;
    _lastPlacement += shift;
    SetDuration(Duration() + shift);
    return true;
}

bool SequenceCore::AppendCallback(std::function<void()> fn) {
    if (!CanEdit() || !fn) return false;
    Place(Duration(), nullptr, std::move(fn));
    return true;
}

bool SequenceCore::InsertCallback(double atTime, std::function<void()> fn) {
    if (!CanEdit() || !fn) return false;
    Place(std::max(0.0, atTime), nullptr, std::move(fn));
    return true;
}

void SequenceCore::Seek(double from, double to, bool fromIncluded, bool fireCallbacks) {
    // Entries cannot change once the sequence plays, so indices stay valid while
    // callbacks run; a callback may kill the sequence, which stops the walk.
    if (to >= from) {
        // The playhead stops at each callback it passes, so a callback sees the tweens as they
        // are at its time and events come in timeline order however long the frame.
        double shownUpTo = from;
        for (std::size_t i = 0; fireCallbacks && i < _entries.size(); ++i) {
            Entry& e = _entries[i];
            if (e.start > to) break;
            if (e.tween || !(e.start > from || (fromIncluded && e.start == from))) continue;
            MoveTweens(shownUpTo, e.start, i);
            if (!IsActive()) return;
            shownUpTo = e.start;
            e.callback();
            if (!IsActive()) return;
        }
        MoveTweens(shownUpTo, to, _entries.size());
    } else {
        for (std::size_t i = _entries.size(); i-- > 0;) {
            Entry& e = _entries[i];
            if (e.tween && e.start <= from && e.start + e.length >= to) e.tween->SeekNested(to - e.start);
            if (!IsActive()) return;
        }
    }
}

void SequenceCore::MoveTweens(double shownUpTo, double time, std::size_t limit) {
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        Entry& e = _entries[i];
        if (e.start > time || (e.start == time && i >= limit)) break;
        if (!e.tween) continue;
        // A tween that ended before the playhead's last stop already shows its end.
        if (e.start + e.length <= shownUpTo && e.tween->ShowsNestedEnd()) continue;
        e.tween->SeekNested(time - e.start);
        if (!IsActive()) return;
    }
}

void SequenceCore::Render(int loop, double loopTime, bool backward) {
    const double length = Duration();
    const double target = backward ? length - loopTime : loopTime;
    if (_shownLoop < 0) {
        _shownLoop = 0;
        _shownTime = 0.0;
        _loopFresh = true;
    }
    const bool yoyo = Looping() == LoopType::Yoyo;
    // Forwards over loop ends: finish the loop, then enter the next one where it begins.
    while (_shownLoop < loop) {
        const bool wasBackward = IsBackwardLoop(_shownLoop);
        Seek(_shownTime, wasBackward ? 0.0 : length, _loopFresh, !wasBackward);
        if (!IsActive()) return;
        ++_shownLoop;
        if (yoyo) {
            _shownTime = wasBackward ? 0.0 : length;
        } else {
            Seek(length, 0.0, true, false);
            if (!IsActive()) return;
            _shownTime = 0.0;
        }
        _loopFresh = true;
    }
    // Backwards over loop starts (a sequence nested in one that plays back): no callbacks.
    while (_shownLoop > loop) {
        Seek(_shownTime, IsBackwardLoop(_shownLoop) ? length : 0.0, false, false);
        if (!IsActive()) return;
        --_shownLoop;
        if (yoyo) {
            _shownTime = IsBackwardLoop(_shownLoop) ? 0.0 : length;
        } else {
            Seek(0.0, length, true, false); // every entry at its end, as the earlier loop left them
            if (!IsActive()) return;
            _shownTime = length;
        }
        _loopFresh = false;
    }
    Seek(_shownTime, target, _loopFresh, !backward);
    if (!IsActive()) return;
    _loopFresh = false;
    _shownTime = target;
}

void SequenceCore::Rewind() {
    if (_shownLoop < 0) return;
    // Entries past the playhead already show their start, so walking back to zero restores them all.
    Seek(_shownTime, 0.0, false, false);
    _shownLoop = -1;
    _shownTime = 0.0;
    _loopFresh = true;
}

void SequenceCore::OnKilled(bool silent) {
    for (Entry& e : _entries) {
        if (!e.tween) continue;
        if (silent) {
            e.tween->KillSilently();
        } else {
            e.tween->Kill(false);
        }
    }
}

void SequenceCore::ReleaseCaptures() {
    for (Entry& e : _entries) {
        if (e.tween) e.tween->Abandon();
    }
    _entries.clear();
}

} // namespace Engine
