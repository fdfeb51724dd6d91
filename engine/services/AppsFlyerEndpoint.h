#pragma once
// ---------------------------------------------------------------------------
// AppsFlyerEndpoint: AppsFlyer's client-to-server API for PC games, for the
// outbox.
//
// Each stored payload is {"kind": "first_open" | "session" | "inapp",
// "body": {...}}; it becomes POST
// {base}/v1.0/c2s/{kind}/app/nativepc/{app id} with the body as JSON and, in
// the Authorization header, the HMAC-SHA256 of those exact body bytes under
// the dev key (hex), which is how AppsFlyer checks that the request is ours.
// One event per request, as the API takes them. The body's request_id is the
// event id, so a resent event can be recognised.
//
// Answers: 2xx taken; 400 refuses the event for good (it will never become
// valid); 401 and 403 mean the key or app id is wrong, so the event is kept
// and retried with the backoff until the configuration is fixed.
// ---------------------------------------------------------------------------
#include <string>

#include "engine/net/EndpointKeys.h"
#include "engine/net/ServiceEndpoint.h"

namespace Engine {

class AppsFlyerEndpoint : public ServiceEndpoint {
public:
    explicit AppsFlyerEndpoint(std::string baseUrl);

    void SetKeys(std::string devKey, std::string appId); // any thread

    bool Ready() const override;
    ServiceRequest BuildRequest(const std::vector<std::string_view>& payloads, std::vector<std::size_t>& unusable) override;
    DeliveryVerdict Classify(const HttpResponse& response, std::size_t batchSize) const override;
    std::string Redact(std::string text) const override;

private:
    std::string _baseUrl;
    EndpointKeys<2> _keys; // dev key, app id
};

} // namespace Engine
