/*
 * Hands a request to the installed provider, or answers it directly when there is none; both paths
 * end in MainThread::Post, which is where the callback runs.
 */
#include "engine/services/AdvertisingId.h"

#include <atomic>
#include <memory>
#include <mutex>

#include "engine/MainThread.h"

namespace Engine {

namespace {

std::mutex g_mutex;
AdvertisingId::Provider g_provider;

} // namespace

bool AdvertisingId::RequestAdvertisingIdentifierAsync(Callback callback)
{
    Provider provider;
    {
        // Copied under the lock but called outside it, so a provider may call SetProvider without
        // deadlocking.
        std::lock_guard lock(g_mutex);
        provider = g_provider;
    }
    if (!provider) {
        MainThread::Post([callback = std::move(callback)] {
            if (callback) callback("", false, "not supported");
        });
        return true;
    }
    // However often or from wherever the provider answers, the caller hears once, on the main thread.
    auto answered = std::make_shared<std::atomic<bool>>(false);
    // Copies of the answer function share this one callback and the flag.
    auto shared = std::make_shared<Callback>(std::move(callback));
    provider([answered, shared](std::string id, bool tracking, std::string error) {
        // exchange returns the old value, so even with racing answers just one sees false and goes
        // on.
        if (answered->exchange(true)) return;
        MainThread::Post([shared, id = std::move(id), tracking, error = std::move(error)] {
            if (*shared) (*shared)(id, tracking, error);
        });
    });
    return true;
}

void AdvertisingId::SetProvider(Provider provider)
{
    std::lock_guard lock(g_mutex);
    g_provider = std::move(provider);
}

} // namespace Engine
