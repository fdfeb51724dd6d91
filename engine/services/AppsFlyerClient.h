#pragma once
// ---------------------------------------------------------------------------
// AppsFlyerClient: our stand-in for AppsFlyer's client library on a PC —
// debug switch, init with dev key, app id and a conversion receiver, start,
// the install's AppsFlyer id, in-app events.
//
// Start (one per session) sends "first_open" on the first start of an install
// and "session" on every later one (through the outbox and AppsFlyerEndpoint),
// then settles the install's conversion data and tells the receiver, on the
// main thread — as AppsFlyer's library does. The data is fetched from the
// documented Get-Conversion-Data endpoint on the sender thread:
// GET {base}/install_data/v4.0/{app id}?devkey={dev key}&device_id={AppsFlyer id}.
// The service wants the key in the address, so that address is never logged
// (the log shows it redacted). One fetch chain runs at a time: a 404 means
// AppsFlyer has not attributed the install yet, and it, a throttle (429,
// honouring Retry-After), a 5xx or no answer are tried again after a
// doubling backoff; after the last attempt, or at once for another refusal,
// the receiver hears of the failure. RetryConversionData joins a running
// chain instead of starting another, so events held back while the fetch
// waits never multiply requests. Once received, the data is kept in
// <data dir>/appsflyer.json and handed over again after every later start,
// with is_first_launch false.
//
// The AppsFlyer id is our install's UUID (DeviceInfo), so it is the same
// across restarts. Events wait in the outbox without dev key and app id.
// ---------------------------------------------------------------------------
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/DeviceInfo.h"
#include "engine/net/OutboxLink.h"
#include "engine/services/IAppsFlyerConversionReceiver.h"
#include "engine/services/ServiceConfig.h"
#include "engine/services/ServiceInstance.h"

namespace Engine {

class AppsFlyerEndpoint;

// ResetForTests gives a fresh instance; deliveries still on their way to the old one are dropped.
class AppsFlyerClient : public ServiceInstance<AppsFlyerClient> {
public:
    static constexpr const char* kServiceName = "appsflyer";
    static constexpr std::size_t kMaxEarlyEvents = 1000;

    // Registers the service with the outbox; reads <data dir>/appsflyer.json.
    void Attach(Outbox& outbox, const ServiceConfig& config, DeviceInfo device);

    void SetDebug(bool enabled);
    // Non-empty key and id replace the config's; the receiver replaces the last one (nullptr: nobody is told).
    void Init(std::string devKey, std::string appId, IAppsFlyerConversionReceiver* receiver);
    void SetReceiver(IAppsFlyerConversionReceiver* receiver);
    // A new session: "session" (or "first_open"), then the conversion data.
    void Start();
    // Asks for the conversion data again without a new session; joins a running fetch.
    void RetryConversionData();
    // Whether a conversion-data fetch chain is under way (tests).
    bool IsFetchingConversionData() const { return _fetching && *_fetching; }
    std::string GetAppsFlyerId() const;
    void SendEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& values);

    // How often a 404 or a failed fetch is tried, the first wait and the ceiling of the doubling backoff.
    void SetConversionRetry(int attempts, std::chrono::milliseconds delay,
                            std::chrono::milliseconds maxDelay = std::chrono::minutes(2));

private:
    friend class ServiceInstance<AppsFlyerClient>;
    struct HeldEvent {
        std::string eventId;
        std::string name;
        std::vector<std::pair<std::string, std::string>> values;
    };

    AppsFlyerClient();
    std::string Body(const std::string& eventId, const std::string* name,
                     const std::vector<std::pair<std::string, std::string>>* values) const;
    void AppendEvent(const std::string& kind, const std::string& eventId, std::string body);
    void FetchConversionData(Outbox& outbox);
    // The event body with every field in the form the service takes.
    std::string ValidatedBody(const std::string& eventId, const std::string* name,
                              const std::vector<std::pair<std::string, std::string>>* values) const;
    void SaveState(Outbox& outbox) const;
    // Tells the receiver on the main thread, unless the client was reset meanwhile.
    static void Deliver(uint64_t generation, bool success, std::string text);

    uint64_t _generation;
    OutboxLink<AppsFlyerEndpoint> _link;
    std::string _configDevKey;
    std::string _configAppId;
    std::string _devKey;
    std::string _appId;
    std::string _conversionUrl;
    DeviceInfo _device;
    IAppsFlyerConversionReceiver* _receiver = nullptr;
    bool _debug = false;
    bool _firstOpenSent = false;
    std::string _conversionData; // the received data, "" until then
    int _retryAttempts = 12;
    std::chrono::milliseconds _retryDelay = std::chrono::seconds(5);
    std::chrono::milliseconds _retryMaxDelay = std::chrono::minutes(2);
    std::shared_ptr<std::atomic<bool>> _fetching; // set while a fetch chain runs; the chain clears it
    std::vector<HeldEvent> _early;
};

} // namespace Engine
