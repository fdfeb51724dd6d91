#pragma once
// ---------------------------------------------------------------------------
// IAmplitudeService: what the Amplitude adapter asks of Amplitude's client.
// The run binds it to the engine's client; tests bind a recorder. Calls come
// from the main thread and must not block on the network.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace QuillonModules::Analytics {

class IAmplitudeService {
public:
    virtual ~IAmplitudeService() = default;
    virtual void SetLogging(bool enabled) = 0;
    virtual void Init(const std::string& apiKey) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetTrackingOptions(const std::vector<std::pair<std::string, bool>>& options) = 0;
    virtual void ClearUserProperties() = 0;
    virtual void SetUserProperties(const nlohmann::ordered_json& properties) = 0;
    // A new session: later events carry its id, the session's start in ms since the epoch.
    virtual void StartSession(int64_t sessionId) = 0;
    // sessionId: the session the event was reported in (a held-back event goes out later).
    virtual void LogEvent(const std::string& eventType, const nlohmann::ordered_json& properties, int64_t sessionId) = 0;
    virtual void UploadEvents() = 0;
    virtual void LogRevenue(const std::string& productId, int quantity, double price) = 0;
};

} // namespace QuillonModules::Analytics
