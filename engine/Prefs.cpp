#include "engine/Prefs.h"

#include <atomic>
#include <stdexcept>

namespace Engine {

namespace {
// Atomic because the network thread may read a setting while the app installs the store.
std::atomic<KeyValueStore*> installed{nullptr};
}

void Prefs::Install(KeyValueStore* store) { installed.store(store); }

bool Prefs::Installed() { return installed.load() != nullptr; }

KeyValueStore& Prefs::Store()
{
    KeyValueStore* store = installed.load();
    if (!store) throw std::logic_error("Prefs used before a KeyValueStore was installed (Prefs::Install)");
    return *store;
}

} // namespace Engine
