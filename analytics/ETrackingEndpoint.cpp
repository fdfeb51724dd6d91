/*
 * Names an endpoint by a switch without a default and falls back to the number, so a cast value of
 * 7 gives "7".
 */
#include "analytics/ETrackingEndpoint.h"

#include <string>

namespace QuillonModules::Analytics {

std::string EndpointName(ETrackingEndpoint endpoint) {
    switch (endpoint) {
    case ETrackingEndpoint::AMPLITUDE: return "AMPLITUDE";
    case ETrackingEndpoint::APPSFLYER: return "APPSFLYER";
    case ETrackingEndpoint::FIREBASE: return "FIREBASE";
    }
    return std::to_string(static_cast<int32_t>(endpoint));
}

} // namespace QuillonModules::Analytics
