// Fuzz target: the reader of assets/Analytics/Settings.json, fed arbitrary bytes as that file.
#include "fuzz/FuzzSupport.h"
#include "analytics/AnalyticsModuleSettings.h"
#include "analytics/TrackerAssets.h"
#include "analytics/game/GameAnalyticsTracker.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::AssetFile(data, size, "Analytics/Settings", [] {
        QuillonModules::Analytics::TrackerAssets::RegisterType<GameAnalyticsTracker>(GameAnalyticsTracker::TYPE_NAME);
        QuillonModules::Analytics::AnalyticsModuleSettings::Read("Settings.json", Engine::Assets::LoadJson("Analytics/Settings"));
    });
    return 0;
}
