#pragma once
// ---------------------------------------------------------------------------
// IFacebookService: what the Facebook adapter asks of Facebook's client —
// initialisation and two switches; the product sends Facebook no events.
// ---------------------------------------------------------------------------
#include <string>

#include "engine/services/FacebookClient.h"

namespace QuillonModules::Analytics {

// The options of Facebook's initialisation are the engine client's own.
using FacebookInitOptions = Engine::FacebookInitOptions;

class IFacebookService {
public:
    virtual ~IFacebookService() = default;
    virtual void SetAutoLogAppEventsEnabled(bool enabled) = 0;
    virtual void SetAdvertiserIDCollectionEnabled(bool enabled) = 0;
    virtual void Init(const std::string& appId, const FacebookInitOptions& options) = 0;
    virtual bool IsInitialized() const = 0;
};

} // namespace QuillonModules::Analytics
