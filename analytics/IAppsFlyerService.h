#pragma once
// ---------------------------------------------------------------------------
// IAppsFlyerService: what the AppsFlyer adapter asks of AppsFlyer's client.
// The client delivers conversion data to the receiver on the main thread
// after every Start, as AppsFlyer's own library does; the receiver lives as
// long as the analytics module, and the binding must stop calling it once
// it is gone.
// ---------------------------------------------------------------------------
#include <string>
#include <utility>
#include <vector>

namespace QuillonModules::Analytics {

class AppsflyerCallbacks;

class IAppsFlyerService {
public:
    virtual ~IAppsFlyerService() = default;
    virtual void SetDebug(bool enabled) = 0;
    virtual void Init(const std::string& devKey, const std::string& appId, AppsflyerCallbacks* receiver) = 0;
    // One per session: the session event, then the conversion data.
    virtual void Start() = 0;
    // Asks for the conversion data again within the session; joins a fetch under way.
    virtual void RetryConversionData() = 0;
    virtual std::string GetAppsFlyerId() = 0;
    virtual void SendEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& values) = 0;
};

} // namespace QuillonModules::Analytics
