#pragma once
// Subscriptions to the event hub that end with their owner: each Add subscribes at once, and the
// destructor unsubscribes them all, last first. A recorder of hub events keeps one as its last
// member, so it listens exactly while it lives.
#include <functional>
#include <vector>

namespace TestSupport {

class HubSubscriptions {
public:
    HubSubscriptions() = default;
    HubSubscriptions(const HubSubscriptions&) = delete;
    HubSubscriptions& operator=(const HubSubscriptions&) = delete;
    ~HubSubscriptions() {
        for (auto undo = _undo.rbegin(); undo != _undo.rend(); ++undo) (*undo)();
    }

    template <class Event, class Owner, class Method>
    void Add(Event& event, Owner* owner, Method method) {
        event.Subscribe(owner, method);
        _undo.push_back([&event, owner, method] { event.Unsubscribe(owner, method); });
    }

private:
    std::vector<std::function<void()>> _undo;
};

} // namespace TestSupport
