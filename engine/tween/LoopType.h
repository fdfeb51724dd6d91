#pragma once
// ---------------------------------------------------------------------------
// LoopType: what a looping tween does when one loop ends.
//
// Restart jumps back to the start value; Yoyo plays the same path backwards
// on every second loop (so an even number of loops ends where it began);
// Incremental carries on from the end, adding the change once per loop
// (a lift that keeps climbing a step at a time). Sequences treat Incremental
// as Restart.
// ---------------------------------------------------------------------------

namespace Engine {

enum class LoopType { Restart, Yoyo, Incremental };

} // namespace Engine
