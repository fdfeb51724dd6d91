#pragma once
// ---------------------------------------------------------------------------
// Sequence: a handle to a timeline of tweens and callbacks that plays, loops
// and ends as one tween.
//
// Build it right after making it, before its first frame: Append places a
// tween after everything so far, Join alongside the last placed tween,
// Insert at a time of its own; intervals and callbacks fill the gaps. The
// tweens inside are driven by the sequence from then on (their own play
// controls do nothing; killing one leaves it out of the rest of the timeline)
// and keep their own eases; the sequence has none and
// plays its timeline at the pace of time. Anything added after the sequence
// has started, or a tween that already runs or sits in another sequence, is
// left out. Killing the sequence kills the tweens inside it.
//
//   Tweens::Sequence()
//       .Append(Tweens::Scale(t, 1.2f, 0.1f))
//       .Append(Tweens::Scale(t, 1.f, 0.2f))
//       .AppendCallback([this] { Pop(); });
// ---------------------------------------------------------------------------
#include <functional>
#include <memory>

#include "engine/tween/Tween.h"

namespace Engine {

class SequenceCore;

class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<SequenceCore> core);

    Sequence& Append(const Tween& tween);
    // Starts together with the tween placed last.
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atTime, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    // Shifts everything placed so far later by `seconds`.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atTime, std::function<void()> fn);

    // The tween setters, returning the sequence so building can go on.
    Sequence& SetDelay(float seconds);
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart);
    Sequence& SetIgnoreTimeScale(bool ignore = true);
    Sequence& OnStart(std::function<void()> fn);
    Sequence& OnUpdate(std::function<void()> fn);
    Sequence& OnComplete(std::function<void()> fn);
    Sequence& OnKill(std::function<void()> fn);
    // A sequence has no ease and no end value of its own.
    Sequence& SetEase(Ease) = delete;
    Sequence& SetRelative(bool) = delete;

private:
    SequenceCore* Timeline() const;
};

} // namespace Engine
