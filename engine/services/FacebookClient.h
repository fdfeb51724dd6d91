#pragma once
// ---------------------------------------------------------------------------
// FacebookClient: our stand-in for Facebook's client library — its
// initialisation and two switches, kept as settings.
//
// It sends nothing, on purpose. The game sends Facebook no events, and
// anything a client could send on its own (app events through the Graph API)
// needs an app access token, which must never ship inside a game where anyone
// can read it. So the switches are only remembered, for whoever asks.
// ---------------------------------------------------------------------------
#include <memory>
#include <string>

#include "engine/services/ServiceInstance.h"

namespace Engine {

// The options Facebook's initialisation takes, with the values the game uses.
struct FacebookInitOptions {
    std::string clientToken;
    bool cookie = true;
    bool logging = true;
    bool status = true;
    bool xfbml = false;
    bool frictionlessRequests = true;
    std::string authResponse;
    std::string javascriptSdkLocale = "en_US";
};

class FacebookClient : public ServiceInstance<FacebookClient> {
public:
    void SetAutoLogAppEventsEnabled(bool enabled) { _autoLogAppEvents = enabled; }
    void SetAdvertiserIDCollectionEnabled(bool enabled) { _advertiserIdCollection = enabled; }
    // Initialised only with an app id: Facebook's library refuses to start without one.
    void Init(std::string appId, FacebookInitOptions options);

    bool IsInitialized() const { return _initialized; }
    bool AutoLogAppEventsEnabled() const { return _autoLogAppEvents; }
    bool AdvertiserIDCollectionEnabled() const { return _advertiserIdCollection; }
    const std::string& AppId() const { return _appId; }
    const FacebookInitOptions& Options() const { return _options; }

private:
    friend class ServiceInstance<FacebookClient>;
    FacebookClient() = default;

    bool _initialized = false;
    bool _autoLogAppEvents = false;
    bool _advertiserIdCollection = false;
    std::string _appId;
    FacebookInitOptions _options;
};

} // namespace Engine
