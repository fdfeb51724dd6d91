#pragma once
// ---------------------------------------------------------------------------
// ServiceInstance: the one default instance of a service client, as the
// services' own libraries offer it, made on first use; tests replace it with
// a fresh one so nothing carries over from one test to the next. A client
// derives from its ServiceInstance (Client::Instance(), Client::ResetForTests()),
// keeps its constructor private and befriends its ServiceInstance.
// ---------------------------------------------------------------------------
#include <memory>

namespace Engine {

template <class Client>
class ServiceInstance {
public:
    static Client& Instance() {
        if (!Slot()) Slot().reset(new Client());
        return *Slot();
    }
    // The current client without making one: null when there is none, as for work that finishes
    // after its client was replaced.
    static Client* Existing() { return Slot().get(); }
    // The next Instance() is a fresh client; the old one is destroyed now.
    static void ResetForTests() { Slot().reset(); }

private:
    static std::unique_ptr<Client>& Slot() {
        static std::unique_ptr<Client> instance;
        return instance;
    }
};

} // namespace Engine
