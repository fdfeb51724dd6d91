#pragma once
// Fixture of the analytics tests: the game fixture (fresh world, temporary store, captured log)
// plus fake services, a fixed UTC clock, a temporary asset folder with the analytics settings,
// the application manager whose frames run the module's per-frame step, and a way to end the
// launch and start the next one on the same store.
#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "analytics/AnalyticsClock.h"
#include "analytics/AnalyticsModule.h"
#include "analytics/AnalyticsServices.h"
#include "analytics/NoUserDataScriptableTracker.h"
#include "analytics/TrackerAssets.h"
#include "analytics/game/GameAnalyticsTracker.h"
#include "core/GameManager.h"
#include "engine/Assets.h"
#include "engine/FrameDriver.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "tests/analytics/FakeAnalyticsServices.h"
#include "tests/support/GameTest.h"

namespace QuillonModules::Analytics {
// Readable values in failure messages.
inline void PrintTo(const AnalyticsValue& value, std::ostream* out) {
    *out << (value.IsNull() ? std::string("null") : "'" + value.Text() + "'");
}
} // namespace QuillonModules::Analytics

namespace AnalyticsTesting {

// A tracker that writes its notifications into a shared call log and can report events.
class RecordingTracker : public NoUserDataScriptableTracker {
public:
    static inline std::vector<std::string>* log = nullptr;

    using NoUserDataScriptableTracker::NoUserDataScriptableTracker;

    void Report(const std::string& eventName, const AnalyticsDictionary* data = nullptr,
                ETrackingEndpoint endpoint = ETrackingEndpoint::AMPLITUDE) {
        TrackEvent(eventName, data, endpoint);
    }
    void SetInterrupting(bool active) { interruptionToken->isActive = active; }
    void OnApplicationPause(bool paused) override { Write(std::string("tracker.OnApplicationPause ") + (paused ? "true" : "false")); }
    void OnBeforeTrackEvent(const std::string& eventName) override { Write("tracker.OnBeforeTrackEvent " + eventName); }
    void PopulateExtraEventData(const std::string&, AnalyticsDictionary& data) override {
        if (addExtra) data.Set("extra", "added");
    }
    bool addExtra = false;

protected:
    void Initialize() override { Write("tracker.Initialize"); }

private:
    static void Write(std::string line) {
        if (log) log->push_back(std::move(line));
    }
};

class AnalyticsTest : public TestSupport::GameTest {
protected:
    using TimePoint = UtcTimestamp::TimePoint;

    AnalyticsTest() {
        Engine::Log::SetConsole(false);
        AnalyticsServices::Install(fake.Bindings());
        AnalyticsClock::Set(At(2024, 3, 5, 10, 0, 0));
        TrackerAssets::UnloadAll();
        TrackerAssets::RegisterType<GameAnalyticsTracker>(GameAnalyticsTracker::TYPE_NAME);
        TrackerAssets::RegisterType<RecordingTracker>("RecordingTracker");
        RecordingTracker::log = &fake.calls;
        _originalAssets = Engine::Assets::Root();
        Engine::Assets::SetRoot(dir / "assets");
        WriteSettings();
        StartClock();
    }
    ~AnalyticsTest() override {
        world.reset();
        Engine::MainThread::Clear();
        RecordingTracker::log = nullptr;
        TrackerAssets::UnloadAll();
        AnalyticsServices::Reset();
        AnalyticsClock::Set(std::nullopt);
        Engine::Assets::SetRoot(_originalAssets);
        Engine::Log::SetConsole(true);
    }

    static TimePoint At(int y, unsigned m, unsigned d, int h, int min, int s) {
        using namespace std::chrono;
        return TimePoint(sys_days{year{y} / month{m} / day{d}} + hours{h} + minutes{min} + seconds{s});
    }

    // The settings asset with the given trackers ({"name","type"} pairs) and members changed.
    void WriteSettings(const std::vector<std::pair<std::string, std::string>>& trackers =
                           {{"AnalyticsModuleTracker", "AnalyticsModuleTracker"}, {"GameAnalyticsTracker", "GameAnalyticsTracker"}},
                       const nlohmann::ordered_json& changes = nlohmann::ordered_json::object()) {
        nlohmann::ordered_json settings = {
            {"bypassConversionDataOnEditor", true}, {"enableAmplitudeLogs", false}, {"trackCarrier", false},
            {"trackAdvertisingId", true},          {"trackCity", true},            {"trackIPAddress", true},
            {"trackIDFV", true},                   {"trackIDFA", true},            {"trackCountry", true},
            {"enableReadPhoneState", false},       {"enableAppsFlyerLogs", false}, {"enableFacebook", true},
            {"enableFirebaseAndroid", true},       {"enableFirebaseIOS", true}};
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const auto& [name, type] : trackers) list.push_back({{"name", name}, {"type", type}});
        settings["trackers"] = list;
        for (const auto& [key, value] : changes.items()) settings[key] = value;
        std::filesystem::create_directories(dir / "assets" / "Analytics");
        std::ofstream(dir / "assets" / "Analytics" / "Settings.json") << settings.dump(2);
    }

    Engine::FrameDriver& Frames() { return *_frames; }
    void Step(int frames = 1) { _frames->RunFrames(frames); }

    // Ends this launch (the world and its module go away) and starts the next one on the same store.
    void Relaunch() {
        world.reset();
        Engine::MainThread::Clear();
        ReopenStore();
        TrackerAssets::UnloadAll();
        world = std::make_unique<Engine::World>();
        _frames = std::make_unique<Engine::FrameDriver>(*world);
        StartClock();
    }

    // Starts the module and returns it (start-up may still wait for the advertising identifier).
    AnalyticsModule* StartModule() {
        startup = AnalyticsModule::Initialize();
        return AnalyticsModule::Instance();
    }
    RecordingTracker* Recorder(const std::string& name = "RecordingTracker") {
        return dynamic_cast<RecordingTracker*>(TrackerAssets::Find(name).get());
    }
    int CountLogged(Engine::LogLevel level, const std::string& part) const {
        int n = 0;
        for (const auto& [l, line] : logLines) n += (l == level && line.find(part) != std::string::npos) ? 1 : 0;
        return n;
    }
    // Index of the first captured line containing part at or after `from`, or -1.
    int LineIndex(const std::string& part, int from = 0) const {
        for (int i = from; i < static_cast<int>(logLines.size()); ++i)
            if (logLines[i].second.find(part) != std::string::npos) return i;
        return -1;
    }

    FakeAnalyticsServices fake;
    AnalyticsTask startup;

private:
    // The game's clock: its frames run the module's per-frame step, as in the game.
    static void StartClock() { Engine::GameObject::Create("GameManager")->AddComponent<Scrumble::Game::GameManager>(); }

    std::filesystem::path _originalAssets;
    std::unique_ptr<Engine::FrameDriver> _frames = std::make_unique<Engine::FrameDriver>(*world);
};

} // namespace AnalyticsTesting
