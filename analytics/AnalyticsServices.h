#pragma once
// ---------------------------------------------------------------------------
// AnalyticsServices: where the module's adapters find the outside services
// (Amplitude, AppsFlyer, Firebase, Facebook) and the platform facts.
//
// By default every member is bound to the engine's own clients
// (EngineAnalyticsServices), which do the network work off the main thread.
// Install swaps in other implementations — tests record what the adapters
// pass, benchmarks measure the module without a network — and Reset goes
// back to the engine's clients. Installed objects are not owned and must
// outlive their use. Main thread only.
// ---------------------------------------------------------------------------
#include "analytics/IAmplitudeService.h"
#include "analytics/IAnalyticsPlatform.h"
#include "analytics/IAppsFlyerService.h"
#include "analytics/IFacebookService.h"
#include "analytics/IFirebaseService.h"

namespace QuillonModules::Analytics {

class AnalyticsServices {
public:
    // Null members keep the engine's client.
    struct Bindings {
        IAmplitudeService* amplitude = nullptr;
        IAppsFlyerService* appsFlyer = nullptr;
        IFirebaseService* firebase = nullptr;
        IFacebookService* facebook = nullptr;
        IAnalyticsPlatform* platform = nullptr;
    };

    static IAmplitudeService& Amplitude();
    static IAppsFlyerService& AppsFlyer();
    static IFirebaseService& Firebase();
    static IFacebookService& Facebook();
    static IAnalyticsPlatform& Platform();

    static void Install(const Bindings& bindings);
    static void Reset();
};

} // namespace QuillonModules::Analytics
