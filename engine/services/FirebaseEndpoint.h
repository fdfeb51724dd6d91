#pragma once
// ---------------------------------------------------------------------------
// FirebaseEndpoint: the Google Analytics Measurement Protocol for app
// streams, for the outbox.
//
// Each stored payload is one event {"name", "params", "timestamp_micros"}; a
// batch of at most 25 (the protocol's limit) becomes POST
// {base}/mp/collect?firebase_app_id=..&api_secret=.. with
// {"app_instance_id": ..., "events": [...]}. The protocol wants the secret in
// the address, so that address is never logged: the log shows it with both
// values redacted. The protocol answers 2xx even for events it discards and
// has no field to drop duplicates by, so a resent batch may count twice.
// ---------------------------------------------------------------------------
#include <string>

#include "engine/net/EndpointKeys.h"
#include "engine/net/ServiceEndpoint.h"

namespace Engine {

class FirebaseEndpoint : public ServiceEndpoint {
public:
    static constexpr std::size_t kMaxEventsPerRequest = 25;

    FirebaseEndpoint(std::string baseUrl, std::string appInstanceId);

    void SetKeys(std::string appId, std::string apiSecret); // any thread

    bool Ready() const override;
    std::size_t MaxBatch() const override { return kMaxEventsPerRequest; }
    std::chrono::milliseconds GatherWindow() const override { return std::chrono::seconds(10); }
    ServiceRequest BuildRequest(const std::vector<std::string_view>& payloads, std::vector<std::size_t>& unusable) override;
    std::string Redact(std::string text) const override;

private:
    std::string _baseUrl;
    std::string _appInstanceId;
    EndpointKeys<2> _keys; // app id, API secret
};

} // namespace Engine
