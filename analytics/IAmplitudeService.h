#pragma once
// ---------------------------------------------------------------------------
// IAmplitudeService: what the Amplitude adapter asks of Amplitude's client.
// The run binds it to the engine's client; tests bind a recorder. Calls come
// from the main thread and must not block on the network.
// ---------------------------------------------------------------------------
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
    virtual void LogEvent(const std::string& eventType, const nlohmann::ordered_json& properties) = 0;
    virtual void UploadEvents() = 0;
    virtual void LogRevenue(const std::string& productId, int quantity, double price) = 0;
};

} // namespace QuillonModules::Analytics
