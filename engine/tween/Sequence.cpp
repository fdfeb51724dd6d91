/*
 * Passes each building call to the SequenceCore that this handle shares with its copies, then
 * returns the handle for chaining. The core decides whether an entry is accepted; its yes or no is
 * dropped here, so a refused entry leaves the timeline as it was and the chain goes on.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/SequenceCore.h"

namespace Engine {

Sequence::Sequence(std::shared_ptr<SequenceCore> core) : Tween(std::move(core)) {}

// The cast relies on _core holding a SequenceCore, as the constructor demands; assigning another
// kind of tween through a Tween reference would break it.
SequenceCore* Sequence::Timeline() const { return static_cast<SequenceCore*>(_core.get()); }

// Placing on the timeline; a handle without a sequence takes it silently.
Sequence& Sequence::Append(const Tween& tween) { if (_core) Timeline()->Append(tween._core); return *this; }
// After appending lengths 0.1 and 0.2, a joined tween of length 0.5 starts at 0.1 and stretches
// the timeline to 0.6, where the next Append goes.
Sequence& Sequence::Join(const Tween& tween) { if (_core) Timeline()->Join(tween._core); return *this; }
// Also moves the spot Join uses; a negative time counts as 0.
Sequence& Sequence::Insert(float atTime, const Tween& tween) { if (_core) Timeline()->Insert(atTime, tween._core); return *this; }
Sequence& Sequence::AppendInterval(float seconds) { if (_core) Timeline()->AppendInterval(seconds); return *this; }
Sequence& Sequence::PrependInterval(float seconds) { if (_core) Timeline()->PrependInterval(seconds); return *this; }
Sequence& Sequence::AppendCallback(std::function<void()> fn) { if (_core) Timeline()->AppendCallback(std::move(fn)); return *this; }
// Callbacks leave Join's spot alone, and an empty function is refused.
Sequence& Sequence::InsertCallback(float atTime, std::function<void()> fn) { if (_core) Timeline()->InsertCallback(atTime, std::move(fn)); return *this; }

// The tween settings again, returning the sequence so that a chain can go on placing.
Sequence& Sequence::SetDelay(float seconds) { Tween::SetDelay(seconds); return *this; }
Sequence& Sequence::SetLoops(int loops, LoopType type) { Tween::SetLoops(loops, type); return *this; }
Sequence& Sequence::SetIgnoreTimeScale(bool ignore) { Tween::SetIgnoreTimeScale(ignore); return *this; }
Sequence& Sequence::OnStart(std::function<void()> fn) { Tween::OnStart(std::move(fn)); return *this; }
Sequence& Sequence::OnUpdate(std::function<void()> fn) { Tween::OnUpdate(std::move(fn)); return *this; }
Sequence& Sequence::OnComplete(std::function<void()> fn) { Tween::OnComplete(std::move(fn)); return *this; }
Sequence& Sequence::OnKill(std::function<void()> fn) { Tween::OnKill(std::move(fn)); return *this; }

} // namespace Engine
