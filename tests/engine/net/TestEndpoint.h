/*
 * Turns a batch of queued payload strings into one HTTP request, and turns a request the loopback
 * server took back into numbers, so a test can compare what it appended with what arrived.
 * BuildRequest joins the valid payloads and reports the others by index; Numbers undoes that join.
 * The readiness flag is shared with the test, which can flip it while the outbox runs.
 */
#pragma once
// A minimal service for outbox tests: each payload is a JSON object such as
// {"n": 7}; a batch is posted to {base}/collect as a JSON array.
#include <atomic>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/net/ServiceEndpoint.h"
#include "tests/engine/net/LoopbackServer.h"

namespace TestSupport {

class TestEndpoint : public Engine::ServiceEndpoint {
public:
    TestEndpoint(std::string base, std::size_t maxBatch, std::chrono::milliseconds window, std::shared_ptr<std::atomic<bool>> ready)
        : _url(std::move(base) + "/collect"), _maxBatch(maxBatch), _window(window), _ready(std::move(ready))
    {
    }
    // Without a flag the service is ready from the start.
    bool Ready() const override { return !_ready || _ready->load(); }
    std::size_t MaxBatch() const override { return _maxBatch; }
    std::chrono::milliseconds GatherWindow() const override { return _window; }
    Engine::ServiceRequest BuildRequest(const std::vector<std::string_view>& payloads, std::vector<std::size_t>& unusable) override
    {
        Engine::ServiceRequest request;
        request.http.url = _url;
        request.http.headers = {{"Content-Type", "application/json"}};
        request.logUrl = _url;
        request.http.body = "[";
        for (std::size_t i = 0; i < payloads.size(); ++i) {
            if (!nlohmann::json::accept(payloads[i])) {
                // The index counts within payloads, not within the body being built.
                unusable.push_back(i);
                continue;
            }
            // More than "[" in the body means a payload is already there; testing i > 0 would
            // leave a leading comma when payload 0 is unusable.
            if (request.http.body.size() > 1) request.http.body += ",";
            request.http.body += payloads[i];
        }
        request.http.body += "]";
        return request;
    }

    // The numbers of one request's payloads.
    static std::vector<int> Numbers(const LoopbackServer::Request& request)
    {
        std::vector<int> numbers;
        // With exceptions off, a malformed body gives a value that is not an array, so the result
        // stays empty.
        nlohmann::json batch = nlohmann::json::parse(request.body, nullptr, false);
        if (batch.is_array())
            for (const auto& payload : batch) numbers.push_back(payload.value("n", -1));
        return numbers;
    }

private:
    std::string _url;
    std::size_t _maxBatch;
    std::chrono::milliseconds _window;
    std::shared_ptr<std::atomic<bool>> _ready;
};

} // namespace TestSupport
