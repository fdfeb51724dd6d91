/*
 * Builds analytics events as JSON, stamps them with an id and a time, and passes them to the
 * outbox. Until Attach ties the client to that outbox, finished events wait in _early; Attach then
 * appends them in the order they were logged. StartSession and LogEvent share _sessionId and
 * _lastEngagement, which feed the session facts added to events. The dependency check takes its
 * answer from flags set by Attach and returns it through a worker thread and the main thread's
 * queue.
 */
#include "engine/services/FirebaseClient.h"

#include <atomic>
#include <cctype>
#include <chrono>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/net/Outbox.h"
#include "engine/net/Uuid.h"
#include "engine/services/FirebaseEndpoint.h"
#include "engine/services/IdFile.h"

namespace Engine {

namespace {

// Numbers the clients from 1 up, so a posted callback can tell the client that made it from a
// later one.
std::atomic<uint64_t> g_generations{0};

bool IsHex32(std::string_view text)
{
    if (text.size() != 32) return false;
    for (char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

} // namespace

FirebaseClient::FirebaseClient() : _generation(++g_generations) {}

FirebaseClient::~FirebaseClient()
{
    if (_worker.joinable()) _worker.join();
}

void FirebaseClient::Attach(Outbox& outbox, const ServiceConfig& config, DeviceInfo device)
{
    _appInstanceId = IdFile::LoadOrCreate(device.dataDir / "firebase-app-instance-id", [] { return Uuid::NewHex32(); }, IsHex32);
    _attached = true;
    // Both keys are needed: an app id with an empty secret leaves this false, and the check then
    // answers UnavailableMissing.
    _configured = !config.firebaseAppId.empty() && !config.firebaseApiSecret.empty();
    auto endpoint = std::make_unique<FirebaseEndpoint>(config.firebaseUrl, _appInstanceId);
    endpoint->SetKeys(config.firebaseAppId, config.firebaseApiSecret);
    _link.Attach(outbox, kServiceName, std::move(endpoint));
    for (auto& [eventId, payload] : _early) outbox.Append(kServiceName, std::move(eventId), std::move(payload));
    _early.clear();
}

void FirebaseClient::CheckAndFixDependenciesAsync(std::function<void(FirebaseDependencyStatus)> onMainThread)
{
    // Settled on the calling thread, so the worker reads no member and an Attach after this call
    // does not change the answer.
    FirebaseDependencyStatus status = !_attached     ? FirebaseDependencyStatus::UnavailableOther
                                      : _configured ? FirebaseDependencyStatus::Available
                                                    : FirebaseDependencyStatus::UnavailableMissing;
    // Assigning over a joinable std::thread ends the program, so the earlier worker is joined
    // first.
    if (_worker.joinable()) _worker.join(); // the last check has long finished: it only posts
    uint64_t generation = _generation;
    _worker = std::thread([generation, status, callback = std::move(onMainThread)]() mutable {
        MainThread::Post([generation, status, callback = std::move(callback)] {
            // The client is looked up on the main thread instead of captured, so a result for a
            // destroyed or replaced client is dropped.
            FirebaseClient* client = Existing();
            if (!client || client->_generation != generation || !callback) return;
            callback(status);
        });
    });
}

std::string FirebaseClient::StatusName(FirebaseDependencyStatus status)
{
    switch (status) {
    case FirebaseDependencyStatus::Available: return "Available";
    case FirebaseDependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case FirebaseDependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case FirebaseDependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case FirebaseDependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case FirebaseDependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case FirebaseDependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
    case FirebaseDependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

void FirebaseClient::StartSession(int64_t sessionId)
{
    _sessionId = sessionId;
    _lastEngagement = std::chrono::steady_clock::now();
}

void FirebaseClient::LogEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters)
{
    auto now = std::chrono::steady_clock::now();
    // Whole milliseconds since the previous event or session start: 2.5 s gives 2500, while two
    // events within one millisecond give 0, raised to 1.
    int64_t engagedMs = std::max<int64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now - _lastEngagement).count(), 1);
    _lastEngagement = now;

    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // Two of the protocol's 25 go to the session facts.
    std::size_t room = kMaxParameters - 2;
    for (const FirebaseParameter& parameter : parameters) {
        // Set below from the client's own state, so a caller's values under these names are
        // dropped and use no room.
        if (parameter.name == "session_id" || parameter.name == "engagement_time_msec") continue;
        if (params.size() >= room) {
            Log::Warning(fmt::format("Firebase: event {} has more than {} parameters; the rest are left out", name, room));
            break;
        }
        if (const auto* text = std::get_if<std::string>(&parameter.value)) params[parameter.name] = text->substr(0, kMaxTextLength);
        else params[parameter.name] = std::get<double>(parameter.value);
    }
    if (_sessionId > 0) params["session_id"] = _sessionId;
    params["engagement_time_msec"] = engagedMs;
    nlohmann::ordered_json event;
    event["name"] = name;
    event["params"] = std::move(params);
    event["timestamp_micros"] =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::string eventId = Uuid::NewV4();
    if (Outbox* outbox = _link.Live()) {
        // The replace handler writes U+FFFD for invalid UTF-8, such as a character split by the
        // length cut, where the default one would throw.
        outbox->Append(kServiceName, std::move(eventId), event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
        return;
    }
    // A full queue gives up its oldest event: with 1000 waiting, the next one pushes out the
    // first.
    if (_early.size() >= kMaxEarlyEvents) _early.erase(_early.begin());
    _early.emplace_back(std::move(eventId), event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

} // namespace Engine
