#pragma once
// ---------------------------------------------------------------------------
// OutboxLink: a service client's hold on the outbox it sends through and on
// the endpoint it registered there.
//
// The outbox owns the endpoint and may be destroyed before the client (the
// clients are process-wide, an outbox lives with its data folder), so the
// link watches the outbox's Lifetime: once it has gone, Live and LiveEndpoint
// give null and the client detaches by itself.
// ---------------------------------------------------------------------------
#include <memory>
#include <utility>

#include "engine/net/Outbox.h"

namespace Engine {

template <class Endpoint>
class OutboxLink {
public:
    // Registers `endpoint` with `outbox` as the service `service`; the outbox owns it from now on.
    void Attach(Outbox& outbox, const char* service, std::unique_ptr<Endpoint> endpoint) {
        _endpoint = endpoint.get();
        _outbox = &outbox;
        _life = outbox.Lifetime();
        outbox.RegisterService(service, std::move(endpoint));
    }
    // The outbox while it exists: null before Attach and once it is destroyed.
    Outbox* Live() {
        if (!Outbox::IfAlive(_outbox, _life)) _endpoint = nullptr;
        return _outbox;
    }
    // The registered endpoint, while its outbox exists.
    Endpoint* LiveEndpoint() { return Live() ? _endpoint : nullptr; }

private:
    Outbox* _outbox = nullptr;
    std::weak_ptr<void> _life;
    Endpoint* _endpoint = nullptr;
};

} // namespace Engine
