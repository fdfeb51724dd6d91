#pragma once
// ---------------------------------------------------------------------------
// IFacebookService: what the Facebook adapter asks of Facebook's client —
// initialisation and two switches; the product sends Facebook no events.
// ---------------------------------------------------------------------------
#include <string>

namespace QuillonModules::Analytics {

// The options of Facebook's initialisation, as the product sets them.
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

class IFacebookService {
public:
    virtual ~IFacebookService() = default;
    virtual void SetAutoLogAppEventsEnabled(bool enabled) = 0;
    virtual void SetAdvertiserIDCollectionEnabled(bool enabled) = 0;
    virtual void Init(const std::string& appId, const FacebookInitOptions& options) = 0;
    virtual bool IsInitialized() const = 0;
};

} // namespace QuillonModules::Analytics
