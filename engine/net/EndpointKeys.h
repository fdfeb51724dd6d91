#pragma once
// ---------------------------------------------------------------------------
// EndpointKeys: the keys an endpoint adds to its requests (an API key, an app
// id and its secret, ...). A client sets them on the main thread when it is
// initialised; the sender thread reads them for every request and every log
// line it redacts, so each access takes a copy behind the lock.
// ---------------------------------------------------------------------------
#include <algorithm>
#include <array>
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

namespace Engine {

template <std::size_t Count>
class EndpointKeys {
public:
    using Keys = std::array<std::string, Count>;

    void Set(Keys keys) {
        std::lock_guard lock(_mutex);
        _keys = std::move(keys);
    }
    Keys Get() const {
        std::lock_guard lock(_mutex);
        return _keys;
    }
    // Every key is there, so the service can take requests.
    bool Complete() const {
        std::lock_guard lock(_mutex);
        return std::none_of(_keys.begin(), _keys.end(), [](const std::string& key) { return key.empty(); });
    }
    // The keys as a list, for ServiceEndpoint::RedactSecrets.
    std::vector<std::string> Secrets() const {
        Keys keys = Get();
        return {keys.begin(), keys.end()};
    }

private:
    mutable std::mutex _mutex;
    Keys _keys;
};

} // namespace Engine
