#pragma once
// ---------------------------------------------------------------------------
// SequenceCore: a timeline of tweens and callbacks played as one tween.
//
// Each entry sits at a start time on the sequence's own timeline; the
// sequence has no ease and plays its timeline at the pace of time. Moving
// the playhead from one time to another shows every tween whose stretch the
// move crosses, in timeline order going forwards and in reverse order going
// backwards, so tweens of the same value hand over cleanly: each reads its
// start value when the playhead first reaches it. Callbacks fire when the
// playhead passes them going forwards. A Restart loop rewinds all entries to
// their start values before playing again; a Yoyo loop plays back.
//
// Entries can be added only until the sequence starts, and a tween can join
// only one sequence, before it starts. Its delay and loops count as they are
// when it joins; a forever tween plays once.
// ---------------------------------------------------------------------------
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace Engine {

class SequenceCore final : public TweenCore {
public:
    explicit SequenceCore(const Object* target);

    // Each returns false when the entry was refused (see above).
    bool Append(const std::shared_ptr<TweenCore>& tween);
    bool Join(const std::shared_ptr<TweenCore>& tween);
    bool Insert(double atTime, const std::shared_ptr<TweenCore>& tween);
    bool AppendInterval(double seconds);
    bool PrependInterval(double seconds);
    bool AppendCallback(std::function<void()> fn);
    bool InsertCallback(double atTime, std::function<void()> fn);

protected:
    void Begin() override {}
    void Render(int loop, double loopTime, bool backward) override;
    void Rewind() override;
    void OnKilled(bool silent) override;
    void ReleaseCaptures() override;

private:
    struct Entry {
        double start;
        double length;
        std::shared_ptr<TweenCore> tween; // null for a callback
        std::function<void()> callback;
    };

    bool CanEdit() const { return IsActive() && !HasStarted() && !IsNested(); }
    bool Accepts(const std::shared_ptr<TweenCore>& tween) const;
    void Place(double atTime, std::shared_ptr<TweenCore> tween, std::function<void()> callback);
    // Moves the playhead from `from` to `to` within one loop.
    void Seek(double from, double to, bool fromIncluded, bool fireCallbacks);
    // Going forwards: shows at `time` every tween that starts before it (or at it, placed
    // before entry `limit`) and has not been shown at its end since `shownUpTo`.
    void MoveTweens(double shownUpTo, double time, std::size_t limit);

    std::vector<Entry> _entries; // by start time, in the order added among equals
    double _lastPlacement = 0.0; // where the last appended tween started, for Join
    int _shownLoop = -1;         // -1: nothing shown yet
    double _shownTime = 0.0;
    bool _loopFresh = true;      // the playhead has just entered a loop: entries at its very start are due
};

} // namespace Engine
