#pragma once
// ---------------------------------------------------------------------------
// ServiceEndpoint: what the outbox needs to know about one outside service —
// how a batch of stored payloads becomes one request, and what the answer
// means for those payloads.
//
// The outbox owns the rows, their order, the retries and the file; an
// endpoint owns the service's wire format and keys. Payloads in the outbox
// never hold keys: the endpoint adds them to the request it builds, so the
// file on disk and anything logged from it stay free of secrets. Endpoints
// are called on the sender thread; anything a client changes on the main
// thread (keys, switches) must be guarded inside the endpoint.
// ---------------------------------------------------------------------------
#include <atomic>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/HttpClient.h"

namespace Engine {

// What an answer means for the batch that was sent.
struct DeliveryVerdict {
    enum class Kind {
        Delivered, // the service has them all
        Retry,     // nothing taken; try the same batch again later
        DropSome,  // the service refused the payloads in `refused` for good; resend the rest
        Split,     // too large: send the batch in smaller parts
    };
    Kind kind = Kind::Delivered;
    std::vector<std::size_t> refused;      // DropSome: indices into the batch
    std::vector<std::string> refusedWhy;   // DropSome: the service's reason for each, same order ("" for none)
    std::chrono::milliseconds wait{0};     // Retry: the service's own wait; 0 = the outbox's backoff
    std::string reason;                    // a loggable account (no keys)
};

// The request for one batch. The url and headers may hold keys; logUrl is the
// form that may be logged.
struct ServiceRequest {
    HttpRequest http;
    std::string logUrl;
};

class ServiceEndpoint {
public:
    virtual ~ServiceEndpoint() = default;

    // False while the service lacks its keys: its events wait in the outbox.
    virtual bool Ready() const = 0;
    // Most payloads one request may carry.
    virtual std::size_t MaxBatch() const { return 1; }
    // How long the first waiting event may wait for others to share its
    // request (radio wake-ups cost a phone's battery); 0 sends at once.
    virtual std::chrono::milliseconds GatherWindow() const { return std::chrono::milliseconds(0); }
    // Per-request log lines, for the clients' logging switches: set on the main thread, read by the sender.
    bool Verbose() const { return _verbose.load(); }
    void SetVerbose(bool verbose) { _verbose.store(verbose); }

    // One request for these payloads, in order. A payload the endpoint cannot
    // use at all (a damaged row) goes into unusable and is dropped with a log line.
    virtual ServiceRequest BuildRequest(const std::vector<std::string_view>& payloads, std::vector<std::size_t>& unusable) = 0;

    // What the answer means. The default knows plain HTTP: 2xx delivered;
    // no answer, 408, 429 and 5xx retry (429 honours Retry-After); any other
    // status retries with the backoff and says so, since only the service
    // knows which of its refusals are final.
    virtual DeliveryVerdict Classify(const HttpResponse& response, std::size_t batchSize) const;

    // Removes this service's keys and ids from a text before it is logged.
    virtual std::string Redact(std::string text) const { return text; }

    // The wait an answer's Retry-After header asks for (whole seconds, under a day), if any.
    static std::optional<std::chrono::milliseconds> RetryAfter(const HttpResponse& response);

    // Replaces each secret (those of four or more characters) by "<redacted>".
    static std::string RedactSecrets(std::string text, const std::vector<std::string>& secrets);

protected:
    static DeliveryVerdict DefaultVerdict(const HttpResponse& response);
    // The start of an answer's body, on one line, for a log line.
    static std::string Excerpt(std::string_view body, std::size_t limit = 200);
    // The payloads that are JSON objects, spliced as they are into a JSON array ("[a,b]"); the
    // indices of the others go into `unusable`.
    static std::string ObjectArray(const std::vector<std::string_view>& payloads, std::vector<std::size_t>& unusable);

private:
    std::atomic<bool> _verbose{false};
};

} // namespace Engine
