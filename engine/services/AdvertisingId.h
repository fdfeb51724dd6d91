#pragma once
// ---------------------------------------------------------------------------
// AdvertisingId: the platform's advertising-identifier request (a phone's
// IDFA or GAID).
//
// A desktop has no advertising identifier, so the request answers "not
// supported": id empty, tracking false, error "not supported". The answer
// always comes later, on the main thread (at the start of a following frame),
// exactly once — never inside the call — so callers handle the phone's
// asynchronous case and the desktop's alike. Tests install a provider that
// answers when and how they choose, from any thread.
// ---------------------------------------------------------------------------
#include <functional>
#include <string>

namespace Engine {

class AdvertisingId {
public:
    using Callback = std::function<void(std::string advertisingId, bool trackingEnabled, std::string error)>;
    // Receives the request; must call its answer once, from any thread, whenever it likes.
    using Provider = std::function<void(Callback answer)>;

    // Starts the request; true: the callback will run exactly once on the main thread.
    static bool RequestAdvertisingIdentifierAsync(Callback callback);
    // Replaces the desktop's answer; an empty provider restores it.
    static void SetProvider(Provider provider);
};

} // namespace Engine
