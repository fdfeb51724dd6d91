/*
 * Turns a batch of stored events into one Measurement Protocol POST and strips the keys from text.
 * The keys are read from _keys when a request is built, so SetKeys affects later requests without
 * touching stored events.
 */
#include "engine/services/FirebaseEndpoint.h"

#include <nlohmann/json.hpp>

#include "engine/net/Url.h"

namespace Engine {

FirebaseEndpoint::FirebaseEndpoint(std::string baseUrl, std::string appInstanceId)
    : _baseUrl(std::move(baseUrl)), _appInstanceId(std::move(appInstanceId))
{
}

void FirebaseEndpoint::SetKeys(std::string appId, std::string apiSecret) { _keys.Set({std::move(appId), std::move(apiSecret)}); }

bool FirebaseEndpoint::Ready() const { return _keys.Complete(); }

ServiceRequest FirebaseEndpoint::BuildRequest(const std::vector<std::string_view>& payloads, std::vector<std::size_t>& unusable)
{
    const auto [appId, secret] = _keys.Get();
    std::string body = "{\"app_instance_id\":" +
                       nlohmann::json(_appInstanceId).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
                       ",\"events\":" + ObjectArray(payloads, unusable) + "}";
    ServiceRequest request;
    // Escaping keeps a '&' or '=' inside a key from splitting the query.
    request.http.url = _baseUrl + "/mp/collect?firebase_app_id=" + Url::Escape(appId) + "&api_secret=" + Url::Escape(secret);
    request.http.headers = {{"Content-Type", "application/json"}};
    request.http.body = std::move(body);
    request.logUrl = _baseUrl + "/mp/collect?firebase_app_id=<redacted>&api_secret=<redacted>";
    return request;
}

std::string FirebaseEndpoint::Redact(std::string text) const
{
    const auto [appId, secret] = _keys.Get();
    // The address carries the escaped forms, so removing the raw values alone could leave those in
    // the text.
    return RedactSecrets(std::move(text), {appId, secret, Url::Escape(appId), Url::Escape(secret)});
}

} // namespace Engine
