#pragma once
// ---------------------------------------------------------------------------
// IAppsFlyerConversionReceiver: who hears about the install's attribution.
// AppsFlyerClient calls it on the main thread, once after every Start: with
// the conversion data (a JSON object as text) or with why there is none.
// ---------------------------------------------------------------------------
#include <string>

namespace Engine {

class IAppsFlyerConversionReceiver {
public:
    virtual ~IAppsFlyerConversionReceiver() = default;
    virtual void OnConversionDataSuccess(const std::string& json) = 0;
    virtual void OnConversionDataFail(const std::string& error) = 0;
};

} // namespace Engine
