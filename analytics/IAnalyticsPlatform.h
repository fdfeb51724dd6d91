#pragma once
// ---------------------------------------------------------------------------
// IAnalyticsPlatform: the device facts and platform requests the module
// needs beside the four services — the advertising identifier, the device's
// unique id, the product's name and version, and the run's service keys.
// ---------------------------------------------------------------------------
#include <functional>
#include <string>

#include "analytics/ServiceKeys.h"

namespace QuillonModules::Analytics {

class IAnalyticsPlatform {
public:
    // (advertising id, tracking enabled, error); may come on any thread.
    using AdvertisingIdCallback = std::function<void(const std::string&, bool, const std::string&)>;

    virtual ~IAnalyticsPlatform() = default;
    // Starts the request; false when the platform cannot do it (the callback then never runs).
    // When it answers true, the callback runs exactly once.
    virtual bool RequestAdvertisingIdentifierAsync(AdvertisingIdCallback callback) = 0;
    virtual std::string DeviceUniqueId() = 0;
    virtual std::string ProductName() = 0;
    virtual std::string AppVersion() = 0;
    virtual ServiceKeys Keys() = 0;
};

} // namespace QuillonModules::Analytics
