#pragma once
// ---------------------------------------------------------------------------
// ETrackingEndpoint: where one event goes. Stored as its number in the
// held-back queue, so the values never change.
//   AMPLITUDE (0) — with the user data as user properties; the default
//   APPSFLYER (1) — an in-app event, event data only
//   FIREBASE  (2) — a Firebase Analytics event, event data only
// Any other number sends nothing.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <string_view>

namespace QuillonModules::Analytics {

enum class ETrackingEndpoint : int32_t {
    AMPLITUDE = 0,
    APPSFLYER = 1,
    FIREBASE = 2,
};

// "AMPLITUDE", "APPSFLYER", "FIREBASE", or the number for a value outside the three.
std::string EndpointName(ETrackingEndpoint endpoint);

} // namespace QuillonModules::Analytics
