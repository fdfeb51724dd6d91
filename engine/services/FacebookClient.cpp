/*
 * Stores the options on every call, but becomes initialised and keeps the id only when that id is
 * not empty.
 */
#include "engine/services/FacebookClient.h"

#include "engine/Log.h"

namespace Engine {

void FacebookClient::Init(std::string appId, FacebookInitOptions options)
{
    _options = std::move(options);
    if (appId.empty()) {
        Log::Info("Facebook: no app id configured; not initialised");
        return;
    }
    _appId = std::move(appId);
    _initialized = true;
}

} // namespace Engine
