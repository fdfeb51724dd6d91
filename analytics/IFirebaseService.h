#pragma once
// ---------------------------------------------------------------------------
// IFirebaseService: what the Firebase adapter asks of Firebase's client.
// The dependency check ends on a worker of the client; its result must be
// handed to the callback on the main thread.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace QuillonModules::Analytics {

// One event parameter: a text or a 64-bit floating-point number.
struct FirebaseParameter {
    std::string name;
    std::variant<std::string, double> value;
    bool operator==(const FirebaseParameter&) const = default;
};

class IFirebaseService {
public:
    // ok is the client's success status; statusName names the status either way.
    using DependencyResult = std::function<void(bool ok, const std::string& statusName)>;

    virtual ~IFirebaseService() = default;
    virtual void CheckAndFixDependenciesAsync(DependencyResult onMainThread) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters) = 0;
    // A new session: later events carry its id and the engagement time within it.
    virtual void SetSessionId(int64_t) {}
};

} // namespace QuillonModules::Analytics
