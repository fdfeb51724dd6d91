#pragma once
// ---------------------------------------------------------------------------
// FirebaseClient: our stand-in for Firebase Analytics' client library — the
// dependency check and events with text or number parameters.
//
// The dependency check answers on a worker thread, like the library's, and
// hands its result to the main thread (MainThread::Post): Available when the
// configuration names both the Firebase app id and the Measurement Protocol
// api secret, UnavailableMissing when either is absent, UnavailableOther
// before the client is attached. Events go through the outbox to the
// Measurement Protocol (FirebaseEndpoint) under a persisted 32-hex
// app_instance_id kept in <data dir>/firebase-app-instance-id, each with the
// session's "session_id" and its "engagement_time_msec" (the time since the
// session's previous event, at least 1), which GA4 needs to count a session
// and an active user. At most 25 parameters go with an event and text values
// are cut to 100 characters, the protocol's limits.
// ---------------------------------------------------------------------------
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "engine/net/OutboxLink.h"
#include "engine/services/DeviceInfo.h"
#include "engine/services/ServiceConfig.h"
#include "engine/services/ServiceInstance.h"

namespace Engine {

class FirebaseEndpoint;

enum class FirebaseDependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};

struct FirebaseParameter {
    std::string name;
    std::variant<std::string, double> value;
};

// ResetForTests gives a fresh instance; a dependency result still on its way is dropped.
class FirebaseClient : public ServiceInstance<FirebaseClient> {
public:
    static constexpr const char* kServiceName = "firebase";
    static constexpr std::size_t kMaxEarlyEvents = 1000;
    static constexpr std::size_t kMaxParameters = 25;
    static constexpr std::size_t kMaxTextLength = 100;

    ~FirebaseClient();

    // Registers the service with the outbox; reads or makes the app instance id.
    void Attach(Outbox& outbox, const ServiceConfig& config, DeviceInfo device);

    void CheckAndFixDependenciesAsync(std::function<void(FirebaseDependencyStatus)> onMainThread);
    static std::string StatusName(FirebaseDependencyStatus status);
    void LogEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters);
    // A new session: its id (start in ms) goes with every later event.
    void StartSession(int64_t sessionId);

    const std::string& AppInstanceId() const { return _appInstanceId; }

private:
    friend class ServiceInstance<FirebaseClient>;
    FirebaseClient();

    uint64_t _generation;
    OutboxLink<FirebaseEndpoint> _link;
    bool _attached = false;
    bool _configured = false;
    std::string _appInstanceId;
    int64_t _sessionId = 0;
    std::chrono::steady_clock::time_point _lastEngagement = std::chrono::steady_clock::now();
    std::vector<std::pair<std::string, std::string>> _early; // (event id, payload) before Attach
    std::thread _worker;
};

} // namespace Engine
