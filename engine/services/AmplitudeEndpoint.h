#pragma once
// ---------------------------------------------------------------------------
// AmplitudeEndpoint: Amplitude's HTTP V2 API for the outbox.
//
// Each stored payload is one finished event object (without the key); a batch
// becomes POST {base}/2/httpapi with {"api_key": ..., "events": [...]}. The
// answers mean: 200 taken; 400 refuses the events it names
// (events_with_invalid_fields / events_with_missing_fields /
// events_with_invalid_id_lengths / silenced_events hold their indices) and
// took none, so those are dropped, each with a line saying why, and the
// others are sent again; a 400 naming none (a bad key) keeps everything and
// retries; 413 splits the batch; 429 waits as its Retry-After says, else
// 30 s, as Amplitude asks of a throttled device. At most 100 events go in
// one request, well within the API's 2000 events and 1 MB.
// ---------------------------------------------------------------------------
#include <chrono>
#include <string>

#include "engine/net/EndpointKeys.h"
#include "engine/net/ServiceEndpoint.h"

namespace Engine {

class AmplitudeEndpoint : public ServiceEndpoint {
public:
    static constexpr std::chrono::milliseconds kThrottleWait = std::chrono::seconds(30);

    explicit AmplitudeEndpoint(std::string baseUrl);

    // The wait after a 429 without Retry-After (tests shorten it).
    void SetThrottleWait(std::chrono::milliseconds wait) { _throttleWait = wait; }

    void SetApiKey(std::string apiKey); // any thread

    bool Ready() const override;
    std::size_t MaxBatch() const override { return 100; }
    std::chrono::milliseconds GatherWindow() const override { return std::chrono::seconds(10); }
    ServiceRequest BuildRequest(const std::vector<std::string_view>& payloads, std::vector<std::size_t>& unusable) override;
    DeliveryVerdict Classify(const HttpResponse& response, std::size_t batchSize) const override;
    std::string Redact(std::string text) const override;

private:
    std::string _url;
    std::chrono::milliseconds _throttleWait = kThrottleWait;
    EndpointKeys<1> _keys; // the API key
};

} // namespace Engine
