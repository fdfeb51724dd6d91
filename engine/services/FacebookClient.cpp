#include "engine/services/FacebookClient.h"

#include "engine/Log.h"

namespace Engine {

namespace {

std::unique_ptr<FacebookClient>& Slot()
{
    static std::unique_ptr<FacebookClient> instance;
    return instance;
}

} // namespace

FacebookClient& FacebookClient::Instance()
{
    if (!Slot()) Slot().reset(new FacebookClient());
    return *Slot();
}

void FacebookClient::ResetForTests()
{
    Slot().reset();
}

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
