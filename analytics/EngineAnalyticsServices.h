#pragma once
// ---------------------------------------------------------------------------
// EngineAnalyticsServices: the analytics services bound to the engine's own
// clients (Engine::AmplitudeClient, AppsFlyerClient, FirebaseClient,
// FacebookClient, AdvertisingId) and to the install's device facts and
// service configuration. One object per service for the whole process.
//
// The app calls Configure with the DeviceInfo and ServiceConfig it attached
// the clients with, so the module sees the same install id and keys. Until
// then both are read from the folder of the key-value store (the data
// folder): the device id file and analytics-config.json there.
// ---------------------------------------------------------------------------
#include "analytics/IAmplitudeService.h"
#include "analytics/IAnalyticsPlatform.h"
#include "analytics/IAppsFlyerService.h"
#include "analytics/IFacebookService.h"
#include "analytics/IFirebaseService.h"

namespace Engine {
struct DeviceInfo;
struct ServiceConfig;
} // namespace Engine

namespace QuillonModules::Analytics {

class EngineAnalyticsServices {
public:
    static IAmplitudeService& Amplitude();
    static IAppsFlyerService& AppsFlyer();
    static IFirebaseService& Firebase();
    static IFacebookService& Facebook();
    static IAnalyticsPlatform& Platform();

    // The run's device facts and service configuration (main thread, before the module starts).
    static void Configure(const Engine::DeviceInfo& device, const Engine::ServiceConfig& config);
};

} // namespace QuillonModules::Analytics
