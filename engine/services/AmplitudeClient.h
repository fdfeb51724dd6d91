#pragma once
// ---------------------------------------------------------------------------
// AmplitudeClient: our stand-in for Amplitude's client library, with the
// operations the analytics module uses (a default instance, logging switch,
// init with a key, user id, tracking options, user properties, events,
// upload now, revenue).
//
// Every call runs on the main thread and costs only the making of one JSON
// event: LogEvent stamps the event completely — device id (our install id),
// time, session, a fresh insert_id, the current user properties, the device
// fields the tracking options allow — and appends it to the outbox, which
// stores and sends it (AmplitudeEndpoint). The key is added only when a batch
// is sent, so it never lands in the outbox file. The insert_id lets Amplitude
// drop the duplicates that a resend after a crash makes.
//
// Without a key (no Init with one, none in the config) events wait in the
// outbox. Before Attach, events are held in memory (at most 1000) and handed
// to the outbox when it comes. A destroyed outbox detaches the client by
// itself.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/net/OutboxLink.h"
#include "engine/services/DeviceInfo.h"
#include "engine/services/ServiceConfig.h"
#include "engine/services/ServiceInstance.h"

namespace Engine {

class AmplitudeEndpoint;

// ResetForTests gives a fresh instance: detached, no key, no properties.
class AmplitudeClient : public ServiceInstance<AmplitudeClient> {
public:
    static constexpr const char* kServiceName = "amplitude";
    static constexpr std::size_t kMaxEarlyEvents = 1000;
    static constexpr std::size_t kMinIdLength = 5; // Amplitude's shortest device or user id

    // Registers the service with the outbox and takes the config's address and key.
    void Attach(Outbox& outbox, const ServiceConfig& config, DeviceInfo device);

    void SetLogging(bool enabled);
    // A non-empty key replaces the config's. Starts the session clock unless SetSessionStart came first.
    void Init(std::string apiKey);
    void SetUserId(std::string userId);
    // Known names: disableCity, disableIPAddress, disableIDFV, disableIDFA,
    // disableCountry, disableCarrier, disableADID; others are warned about.
    void SetTrackingOptions(const std::vector<std::pair<std::string, bool>>& options);
    void ClearUserProperties();
    // Merged into the properties every later event carries.
    void SetUserProperties(const nlohmann::ordered_json& properties);
    // sessionId: the session the event belongs to; -1 for the current one.
    void LogEvent(const std::string& type, const nlohmann::ordered_json& properties, int64_t sessionId = -1);
    // Sends waiting events now instead of gathering more.
    void UploadEvents();
    void LogRevenue(std::string productId, int quantity, double price);
    // The session id events carry: the session's start in ms since the epoch.
    void SetSessionStart(int64_t startMs);

    bool IsInitialized() const { return _initialized; }
    int64_t SessionStart() const { return _sessionStart; }
    const nlohmann::ordered_json& UserProperties() const { return _userProperties; }

private:
    friend class ServiceInstance<AmplitudeClient>;
    AmplitudeClient() = default;
    struct Tracking {
        bool city = true, ipAddress = true, idfv = true, idfa = true, country = true, carrier = true, adid = true;
    };

    // The event's JSON text; extra holds further top-level fields (revenue).
    std::string MakeEvent(const std::string& type, const nlohmann::ordered_json& properties, const std::string& insertId,
                          const nlohmann::ordered_json* extra = nullptr, int64_t sessionId = -1) const;
    void StampDevice(nlohmann::ordered_json& event) const;
    void RefreshDeviceFields();
    void Append(std::string insertId, std::string event);

    OutboxLink<AmplitudeEndpoint> _link;
    std::string _configKey;
    std::string _apiKey;
    DeviceInfo _device;
    std::string _deviceFields = "\"device_id\":\"\""; // the device's fields as JSON members, for every event
    bool _logging = false;
    bool _initialized = false;
    std::string _userId;
    int64_t _sessionStart = -1;
    Tracking _tracking;
    nlohmann::ordered_json _userProperties = nlohmann::ordered_json::object();
    std::vector<std::pair<std::string, std::string>> _early; // (insert id, event text) before Attach
};

} // namespace Engine
