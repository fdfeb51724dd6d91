#pragma once
// ---------------------------------------------------------------------------
// MainThread: hands work from other threads (network senders, service
// clients) back to the main thread.
//
// Post may be called from any thread; the posted functions run on the main
// thread at the start of the next frame of the current world, in the order
// they were posted. Nothing posted runs twice; what is still queued when the
// process ends is dropped.
// ---------------------------------------------------------------------------
#include <functional>

namespace Engine {

class MainThread {
public:
    static void Post(std::function<void()> fn);
    // Runs everything posted so far (the world calls this once per frame).
    static void RunPending();
    static void Clear();
};

} // namespace Engine
