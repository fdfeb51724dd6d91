#pragma once
// ---------------------------------------------------------------------------
// AppsFlyerClient: our stand-in for AppsFlyer's client library on a PC —
// debug switch, init with dev key, app id and a conversion receiver, start,
// the install's AppsFlyer id, in-app events.
//
// Start sends "first_open" on the first start of an install and "session" on
// every later one (through the outbox and AppsFlyerEndpoint), then settles
// the install's conversion data and tells the receiver, on the main thread,
// after every start — as AppsFlyer's library does. The first success is
// fetched from the Get-Conversion-Data (v5) endpoint on the sender thread:
// GET {base}/install_data/v5.0/{app id}?device_id={AppsFlyer id}, signed in
// headers (af_request_epoch_ms, and af_sig = HMAC-SHA256 under the dev key of
// epoch + app id + AppsFlyer id), never with the key in the address. A 404
// means AppsFlyer has not attributed the install yet: the fetch is tried
// again a few times, then the receiver hears of the failure. Once received,
// the data is kept in <data dir>/appsflyer.json and handed over again after
// every later start, with is_first_launch false.
//
// The AppsFlyer id is our install's UUID (DeviceInfo), so it is the same
// across restarts. Events wait in the outbox without dev key and app id.
// ---------------------------------------------------------------------------
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/DeviceInfo.h"
#include "engine/services/IAppsFlyerConversionReceiver.h"
#include "engine/services/ServiceConfig.h"

namespace Engine {

class AppsFlyerEndpoint;
class Outbox;

class AppsFlyerClient {
public:
    static constexpr const char* kServiceName = "appsflyer";
    static constexpr std::size_t kMaxEarlyEvents = 1000;

    static AppsFlyerClient& Instance();
    // A fresh default instance; deliveries still on their way to the old one are dropped.
    static void ResetForTests();

    // Registers the service with the outbox; reads <data dir>/appsflyer.json.
    void Attach(Outbox& outbox, const ServiceConfig& config, DeviceInfo device);

    void SetDebug(bool enabled);
    // Non-empty key and id replace the config's; the receiver replaces the last one (nullptr: nobody is told).
    void Init(std::string devKey, std::string appId, IAppsFlyerConversionReceiver* receiver);
    void SetReceiver(IAppsFlyerConversionReceiver* receiver);
    void Start();
    std::string GetAppsFlyerId() const;
    void SendEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& values);

    // How often and how far apart a 404 or a failed fetch is tried again.
    void SetConversionRetry(int attempts, std::chrono::milliseconds delay);

    // The signature of the conversion-data request (public for its test).
    static std::string ConversionSignature(const std::string& devKey, const std::string& appId, const std::string& appsFlyerId,
                                           const std::string& epochMs);

private:
    struct HeldEvent {
        std::string eventId;
        std::string name;
        std::vector<std::pair<std::string, std::string>> values;
    };

    AppsFlyerClient();
    Outbox* LiveOutbox();
    std::string Body(const std::string& eventId, const std::string* name,
                     const std::vector<std::pair<std::string, std::string>>* values) const;
    void AppendEvent(const std::string& kind, const std::string& eventId, std::string body);
    void FetchConversionData(Outbox& outbox);
    void SaveState(Outbox& outbox) const;
    // Tells the receiver on the main thread, unless the client was reset meanwhile.
    static void Deliver(uint64_t generation, bool success, std::string text);

    uint64_t _generation;
    Outbox* _outbox = nullptr;
    std::weak_ptr<void> _outboxLife;
    AppsFlyerEndpoint* _endpoint = nullptr; // owned by the outbox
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
    int _retryAttempts = 8;
    std::chrono::milliseconds _retryDelay = std::chrono::seconds(5);
    std::vector<HeldEvent> _early;
};

} // namespace Engine
