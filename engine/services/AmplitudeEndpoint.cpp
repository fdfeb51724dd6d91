#include "engine/services/AmplitudeEndpoint.h"

#include <map>

#include <nlohmann/json.hpp>

namespace Engine {

// The path is joined on as it is, so the base address must not end in a slash. _url stays the same
// afterwards, which is why it is read without the lock.
AmplitudeEndpoint::AmplitudeEndpoint(std::string baseUrl) : _url(std::move(baseUrl) + "/2/httpapi") {}

void AmplitudeEndpoint::SetApiKey(std::string apiKey) { _keys.Set({std::move(apiKey)}); }

bool AmplitudeEndpoint::Ready() const { return _keys.Complete(); }

ServiceRequest AmplitudeEndpoint::BuildRequest(const std::vector<std::string_view>& payloads, std::vector<std::size_t>& unusable)
{
    const auto [key] = _keys.Get();
    // The stored events are spliced in as they are (the file holds exactly
    // what the client made), after checking each is a JSON object.
    std::string body = "{\"api_key\":" + nlohmann::json(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
                       ",\"events\":" + ObjectArray(payloads, unusable) + "}";
    ServiceRequest request;
    request.http.url = _url;
    request.http.headers = {{"Content-Type", "application/json"}, {"Accept", "*/*"}};
    request.http.body = std::move(body);
    request.logUrl = _url;
    return request;
}

DeliveryVerdict AmplitudeEndpoint::Classify(const HttpResponse& response, std::size_t batchSize) const
{
    DeliveryVerdict verdict = DefaultVerdict(response);
    if (!response.Answered()) return verdict;
    if (response.status == 413) {
        verdict.kind = DeliveryVerdict::Kind::Split;
        return verdict;
    }
    if (response.status == 429) {
        if (!ServiceEndpoint::RetryAfter(response)) verdict.wait = _throttleWait; // Retry-After, when given, is honoured as is
        return verdict;
    }
    if (response.status != 400) return verdict;

    // Each group names, per field, the indices of the events it refuses; an event may be named
    // more than once, and the first reason found is the one logged.
    nlohmann::json answer = nlohmann::json::parse(response.body, nullptr, false);
    std::map<std::size_t, std::string> refused;
    auto name = [&](std::size_t index, std::string why) {
        if (index < batchSize) refused.emplace(index, std::move(why));
    };
    if (answer.is_object()) {
        struct Group {
            const char* member;
            const char* before;
            const char* after;
        };
        static constexpr Group kGroups[] = {{"events_with_invalid_fields", "invalid ", ""},
                                            {"events_with_missing_fields", "missing ", ""},
                                            {"events_with_invalid_id_lengths", "", " of invalid length"}};
        for (const Group& group : kGroups) {
            auto it = answer.find(group.member);
            if (it == answer.end() || !it->is_object()) continue;
            for (const auto& [field, indices] : it->items()) {
                if (!indices.is_array()) continue;
                for (const auto& index : indices)
                    if (index.is_number_unsigned()) name(index.get<std::size_t>(), group.before + field + group.after);
            }
        }
        auto silenced = answer.find("silenced_events");
        if (silenced != answer.end() && silenced->is_array())
            for (const auto& index : *silenced)
                if (index.is_number_unsigned()) name(index.get<std::size_t>(), "silenced");
    }
    if (refused.empty()) return verdict; // nothing named: the request itself is wrong (a key?), keep the events
    verdict.kind = DeliveryVerdict::Kind::DropSome;
    for (auto& [index, why] : refused) {
        verdict.refused.push_back(index);
        verdict.refusedWhy.push_back(std::move(why));
    }
    return verdict;
}

std::string AmplitudeEndpoint::Redact(std::string text) const
{
    return RedactSecrets(std::move(text), _keys.Secrets());
}

} // namespace Engine
