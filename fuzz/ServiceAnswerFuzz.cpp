// Fuzz target: each service's reading of its answer (status, headers, body). The first
// bytes choose the status and a Retry-After header; the rest is the body.
#include "engine/services/AmplitudeEndpoint.h"
#include "engine/services/AppsFlyerEndpoint.h"
#include "engine/services/FirebaseEndpoint.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::Quiet();
    static Engine::AmplitudeEndpoint amplitude("https://amplitude.invalid");
    static Engine::AppsFlyerEndpoint appsFlyer("https://appsflyer.invalid");
    static Engine::FirebaseEndpoint firebase("https://firebase.invalid", "instance");
    if (size < 4) return 0;
    Engine::HttpResponse response;
    static const int statuses[] = {0, 200, 202, 204, 400, 401, 403, 404, 408, 413, 429, 500, 502, 503, 504, 299};
    response.status = statuses[data[0] % 16];
    const std::size_t retryLength = data[1] % 12;
    const std::size_t batch = 1 + data[2] % 100;
    std::string rest = Fuzz::Text(data + 4, size - 4);
    if (data[3] & 1) {
        response.headers.emplace_back("retry-after", rest.substr(0, retryLength));
        rest.erase(0, std::min(retryLength, rest.size()));
    }
    response.body = rest;
    if (response.status == 0) response.error = "no answer";
    amplitude.Classify(response, batch);
    appsFlyer.Classify(response, batch);
    firebase.Classify(response, batch);
    return 0;
}
