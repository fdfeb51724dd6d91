#pragma once
// ---------------------------------------------------------------------------
// ServiceKeys: the services' keys and ids of one run, taken from the service
// configuration rather than from any file in the source tree. Empty members
// are not configured. Secrets: never log them.
// ---------------------------------------------------------------------------
#include <string>

namespace QuillonModules::Analytics {

struct ServiceKeys {
    std::string amplitudeApiKey;
    std::string appsflyerDevKey;
    std::string appsflyerAppId;
    std::string facebookAppId;
};

} // namespace QuillonModules::Analytics
