/*
 * Turns one stored event into a signed POST and judges the answer. AppsFlyerClient writes the
 * payloads that BuildRequest unpacks and sets the keys that Ready checks, BuildRequest signs with
 * and Redact removes from text.
 */
#include "engine/services/AppsFlyerEndpoint.h"

#include <nlohmann/json.hpp>

#include "engine/net/Hmac.h"

namespace Engine {

AppsFlyerEndpoint::AppsFlyerEndpoint(std::string baseUrl) : _baseUrl(std::move(baseUrl)) {}

void AppsFlyerEndpoint::SetKeys(std::string devKey, std::string appId) { _keys.Set({std::move(devKey), std::move(appId)}); }

bool AppsFlyerEndpoint::Ready() const { return _keys.Complete(); }

ServiceRequest AppsFlyerEndpoint::BuildRequest(const std::vector<std::string_view>& payloads, std::vector<std::size_t>& unusable)
{
    ServiceRequest request;
    nlohmann::json stored = payloads.empty() ? nlohmann::json() : nlohmann::json::parse(payloads[0], nullptr, false);
    std::string kind = stored.is_object() ? stored.value("kind", std::string()) : std::string();
    // The kind becomes part of the address, so only these three pass. An empty batch or broken
    // JSON leaves it empty and is reported as unusable too.
    bool usable = (kind == "first_open" || kind == "session" || kind == "inapp") && stored.contains("body") && stored["body"].is_object();
    if (!usable) { // the outbox never gives more than one (MaxBatch)
        unusable.push_back(0);
        return request;
    }

    const auto [devKey, appId] = _keys.Get();
    std::string path = "/v1.0/c2s/" + kind + "/app/nativepc/";
    request.http.url = _baseUrl + path + appId;
    request.http.body = stored["body"].dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    request.http.headers = {{"Content-Type", "application/json"}, {"Authorization", Hmac::Sha256Hex(devKey, request.http.body)}};
    // The app id is left out of the address meant for the log.
    request.logUrl = _baseUrl + path + "<app id>";
    return request;
}

DeliveryVerdict AppsFlyerEndpoint::Classify(const HttpResponse& response, std::size_t) const
{
    DeliveryVerdict verdict = DefaultVerdict(response);
    if (response.status == 400) {
        // Index 0 is the batch's only event. Other statuses keep the default verdict.
        verdict.kind = DeliveryVerdict::Kind::DropSome;
        verdict.refused = {0};
    }
    return verdict;
}

std::string AppsFlyerEndpoint::Redact(std::string text) const
{
    return RedactSecrets(std::move(text), _keys.Secrets());
}

} // namespace Engine
