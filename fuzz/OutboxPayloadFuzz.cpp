// Fuzz target: each service's decoder of an event stored in the analytics outbox, turning
// stored payloads into one request. A damaged payload must be set aside, never crash.
#include <string_view>
#include <vector>

#include "engine/services/AmplitudeEndpoint.h"
#include "engine/services/AppsFlyerEndpoint.h"
#include "engine/services/FirebaseEndpoint.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::Quiet();
    static Engine::AmplitudeEndpoint amplitude("https://amplitude.invalid");
    static Engine::AppsFlyerEndpoint appsFlyer("https://appsflyer.invalid");
    static Engine::FirebaseEndpoint firebase("https://firebase.invalid", "instance");
    static const bool keyed = [] {
        amplitude.SetApiKey("fuzz-amplitude-key");
        appsFlyer.SetKeys("fuzz-dev-key", "id123456789");
        firebase.SetKeys("1:1234:android:abcd", "fuzz-secret");
        return true;
    }();
    (void)keyed;
    const std::string text = Fuzz::Text(data, size);
    // The input as one payload, and split at newlines as a batch of several.
    std::vector<std::string_view> batch;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        batch.emplace_back(text.data() + start, end - start);
        start = end + 1;
    }
    for (Engine::ServiceEndpoint* endpoint : {static_cast<Engine::ServiceEndpoint*>(&amplitude),
                                              static_cast<Engine::ServiceEndpoint*>(&appsFlyer),
                                              static_cast<Engine::ServiceEndpoint*>(&firebase)}) {
        std::vector<std::size_t> unusable;
        endpoint->BuildRequest({std::string_view(text)}, unusable);
        unusable.clear();
        const std::size_t most = std::min(batch.size(), endpoint->MaxBatch());
        endpoint->BuildRequest(std::vector<std::string_view>(batch.begin(), batch.begin() + static_cast<long>(most)),
                               unusable);
    }
    return 0;
}
