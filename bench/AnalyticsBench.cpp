// Costs of the analytics module on the main thread: reporting an event with ten trackers' user
// data, holding one back, and draining the held-back queue at one event per frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "analytics/AScriptableTrackerOf.h"
#include "analytics/AUserData.h"
#include "analytics/AnalyticsDictionary.h"
#include "analytics/AnalyticsModule.h"
#include "analytics/AnalyticsServices.h"
#include "analytics/AppsflyerCallbacks.h"
#include "analytics/TrackEventCacheDataQueue.h"
#include "analytics/TrackerAssets.h"
#include "bench/AllocationCounter.h"
#include "engine/Assets.h"
#include "engine/FrameDriver.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/World.h"

using namespace QuillonModules::Analytics;

namespace {

// Services that accept everything and send nothing, so the module's own cost is what is measured.
class NullServices : public IAmplitudeService, public IAppsFlyerService, public IFirebaseService,
                     public IFacebookService, public IAnalyticsPlatform {
public:
    // Filled in by the three-argument Init below, so it stays null until the module has set up
    // AppsFlyer. The benchmarks answer the conversion request themselves by calling through it.
    AppsflyerCallbacks* receiver = nullptr;
    // Counts Amplitude's LogEvent calls only; the drain benchmark takes its difference across a
    // frame as the number of events sent.
    int amplitudeEvents = 0;

    void SetLogging(bool) override {}
    void Init(const std::string&) override {}
    void SetUserId(const std::string&) override {}
    void SetTrackingOptions(const std::vector<std::pair<std::string, bool>>&) override {}
    void ClearUserProperties() override {}
    void SetUserProperties(const nlohmann::ordered_json& p) override { benchmark::DoNotOptimize(p.size()); }
    void StartSession(int64_t) override {}
    void LogEvent(const std::string&, const nlohmann::ordered_json&, int64_t) override { ++amplitudeEvents; }
    void UploadEvents() override {}
    void LogRevenue(const std::string&, int, double) override {}
    void SetDebug(bool) override {}
    void Init(const std::string&, const std::string&, AppsflyerCallbacks* callbacks) override { receiver = callbacks; }
    void Start() override {}
    void RetryConversionData() override {}
    std::string GetAppsFlyerId() override { return "1700000000000-1234567"; }
    void SendEvent(const std::string&, const std::vector<std::pair<std::string, std::string>>&) override {}
    // Answers before returning, so start-up never has to step frames to wait for the dependency
    // check.
    void CheckAndFixDependenciesAsync(DependencyResult result) override { result(true, "Available"); }
    void LogEvent(const std::string&, const std::vector<FirebaseParameter>& p) override { benchmark::DoNotOptimize(p.size()); }
    void SetAutoLogAppEventsEnabled(bool) override {}
    void SetAdvertiserIDCollectionEnabled(bool) override {}
    void Init(const std::string&, const FacebookInitOptions&) override {}
    bool IsInitialized() const override { return true; }
    // Returns false and drops the callback, which therefore never runs.
    bool RequestAdvertisingIdentifierAsync(AdvertisingIdCallback) override { return false; }
    std::string DeviceUniqueId() override { return "5f0c6a52-2b7e-4b7e-9c1d-0a9b8c7d6e5f"; }
    std::string ProductName() override { return "Scrumble"; }
    std::string AppVersion() override { return "1.2.0"; }
    ServiceKeys Keys() override { return {}; }
};

// A record with a handful of user properties, as a typical game tracker keeps.
class BenchUserData : public AUserData {
public:
    std::string ToString() const override { return "BenchUserData"; }
    void InitializeUserData() override {}
    bool IsValid() override { return true; }
    // Each key starts with the tracker's own prefix, so the records do not collide: a tracker
    // named tracker5 adds tracker5_level, tracker5_coins and four more, and nine such trackers add
    // 54 distinct keys.
    void Populate(AnalyticsDictionary& into) const override {
        into.Set(m_prefix + "_level", int32_t{12});
        into.Set(m_prefix + "_coins", int64_t{48200});
        into.Set(m_prefix + "_skin", "turquoise_racer");
        into.Set(m_prefix + "_tutorial_done", true);
        into.Set(m_prefix + "_win_rate", 0.62);
        into.Set(m_prefix + "_best_streak", int32_t{7});
    }
    // Set by PropertyTracker's constructor; until then it is empty and the keys begin with the
    // underscore.
    std::string m_prefix;

protected:
    // Nothing is written or read back, because Populate makes its values from constants and the
    // prefix.
    void WriteFields(JsonTextWriter&) const override {}
    void ReadFields(const nlohmann::json&) override {}
};

class PropertyTracker : public AScriptableTrackerOf<BenchUserData> {
public:
    // The parameter has been moved into the base by the time the body runs, so the prefix must
    // come from this->name(), not from the parameter of the same name.
    explicit PropertyTracker(std::string name) : AScriptableTrackerOf(std::move(name)) { userData().m_prefix = this->name(); }
    // One key per tracker, such as Bench_tracker3, so the nine records do not share an entry in
    // the store.
    std::string playerPrefsKey() const override { return "Bench_" + name(); }
    void Report(const std::string& eventName, const AnalyticsDictionary* data) { TrackEvent(eventName, data); }

protected:
    void Initialize() override {}
};

// A started module with the module's tracker and nine property trackers, in a temporary data folder.
class Fixture {
public:
    // With settleConversion the attribution answer is delivered and the queue emptied before the
    // constructor returns; without it the module is left holding events back. The store, settings
    // file, services and tracker type all have to be in place before AnalyticsModule::Initialize.
    explicit Fixture(bool settleConversion) {
        Engine::Log::SetConsole(false);
        // The process id keeps two runs apart. Fixtures within one process reuse the same path, so
        // each must be gone before the next is built.
        m_dir = std::filesystem::temp_directory_path() / ("scrumble-analytics-bench-" + std::to_string(getpid()));
        // An ofstream does not create folders, so this one must exist before Settings.json is
        // opened.
        std::filesystem::create_directories(m_dir / "Analytics");
        m_store = std::make_unique<Engine::KeyValueStore>(m_dir / "prefs.db");
        Engine::Prefs::Install(m_store.get());
        Engine::Assets::SetRoot(m_dir);
        nlohmann::ordered_json trackers = nlohmann::ordered_json::array({{{"name", "AnalyticsModuleTracker"}, {"type", "AnalyticsModuleTracker"}}});
        // i runs from 1 to 9, which with the module's own tracker makes ten. The type text must
        // match the name given to RegisterType below.
        for (int i = 1; i < 10; ++i) trackers.push_back({{"name", "tracker" + std::to_string(i)}, {"type", "PropertyTracker"}});
        nlohmann::ordered_json settings = {
            {"bypassConversionDataOnEditor", true}, {"enableAmplitudeLogs", false}, {"trackCarrier", false},
            {"trackAdvertisingId", true}, {"trackCity", true}, {"trackIPAddress", true}, {"trackIDFV", true},
            {"trackIDFA", true}, {"trackCountry", true}, {"enableReadPhoneState", false}, {"enableAppsFlyerLogs", false},
            {"enableFacebook", false}, {"enableFirebaseAndroid", true}, {"enableFirebaseIOS", true}, {"trackers", trackers}};
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the module is initialized.
        std::ofstream(m_dir / "Analytics" / "Settings.json") << settings.dump();
        // One object fills all five service slots. It is a member of the fixture, so the
        // destructor resets the services while it still exists.
        AnalyticsServices::Install({&services, &services, &services, &services, &services});
        TrackerAssets::RegisterType<PropertyTracker>("PropertyTracker");
        m_world = std::make_unique<Engine::World>();
        m_frames = std::make_unique<Engine::FrameDriver>(*m_world);
        AnalyticsModule::Initialize();
        if (settleConversion) {
            // Relies on Initialize having already set the receiver. Stepping until the queue is
            // empty keeps events left from start-up out of the measured loop.
            services.receiver->OnConversionDataSuccess(R"({"media_source":"organic","campaign":"spring","af_status":"Organic"})");
            while (AnalyticsModule::Instance()->PendingEvents()->Count() > 0) m_frames->Step();
        }
        // The cast is unchecked and holds because the settings list tracker5 as a PropertyTracker.
        // The pointer does not own the tracker and must not be used after UnloadAll.
        tracker = static_cast<PropertyTracker*>(TrackerAssets::Find("tracker5").get());
    }
    // The frame driver refers to the world, so it goes first. The settings are uninstalled before
    // their store is destroyed, and the folder is removed last, once the store in it is gone.
    ~Fixture() {
        m_frames.reset();
        m_world.reset();
        TrackerAssets::UnloadAll();
        AnalyticsServices::Reset();
        Engine::Prefs::Install(nullptr);
        m_store.reset();
        std::filesystem::remove_all(m_dir);
    }
    Engine::FrameDriver& Frames() { return *m_frames; }

    NullServices services;
    PropertyTracker* tracker = nullptr;

private:
    std::filesystem::path m_dir;
    std::unique_ptr<Engine::KeyValueStore> m_store;
    std::unique_ptr<Engine::World> m_world;
    std::unique_ptr<Engine::FrameDriver> m_frames;
};

// Built once, on the first call, so later reports pass the same dictionary and its construction is
// not measured again.
const AnalyticsDictionary& LevelEnd() {
    static const AnalyticsDictionary data{{"win", true}, {"level", int32_t{4}}, {"duration", 73.5}, {"arena", "Meadow"}};
    return data;
}

// An event sent at once (attribution settled, nothing waiting): the common case during play.
void BM_TrackEventTenTrackers(benchmark::State& state) {
    Fixture fixture(true);
    for (int i = 0; i < 10; ++i) fixture.tracker->Report("game_level_completed", &LevelEnd()); // warm the reused maps
    // Opened after the set-up and the warm-up reports, so only the loop is counted.
    Bench::AllocationScope allocations;
    for (auto _ : state) fixture.tracker->Report("game_level_completed", &LevelEnd());
    // The right side of the assignment is evaluated first, so the count is read before the
    // counters map allocates its entry. 6000 allocations over 2000 iterations would show as 3.
    state.counters["allocs/event"] =
        benchmark::Counter(static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations()));
    state.counters["user properties"] = static_cast<double>(AnalyticsModule::GetAllUserData().Count());
}
BENCHMARK(BM_TrackEventTenTrackers)->Unit(benchmark::kMicrosecond);

// An event held back while attribution is pending: appended and written through to disk at once.
void BM_TrackEventHeldBack(benchmark::State& state) {
    Fixture fixture(false);
    // No frame is stepped here, so nothing drains and the queue grows with each iteration.
    for (auto _ : state) fixture.tracker->Report("game_level_completed", &LevelEnd());
    state.counters["waiting"] = AnalyticsModule::Instance()->PendingEvents()->Count();
}
// The count is fixed because the backlog grows with it; left to the library, the queue length
// would differ between runs.
BENCHMARK(BM_TrackEventHeldBack)->Unit(benchmark::kMicrosecond)->Iterations(200);

// Draining a backlog of 200 held-back events: every frame sends at most one.
void BM_DrainOneEventPerFrame(benchmark::State& state) {
    Fixture fixture(false);
    for (int i = 0; i < 200; ++i) fixture.tracker->Report("game_level_completed", &LevelEnd());
    // The answer must come after the 200 reports, or they would be sent at once instead of queued.
    fixture.services.receiver->OnConversionDataSuccess(R"({"media_source":"organic"})");
    int mostInOneFrame = 0;
    for (auto _ : state) {
        const int before = fixture.services.amplitudeEvents;
        fixture.Frames().Step();
        // If the count goes from 40 to 41 the frame sent one event; the largest such step is kept,
        // so a single frame that sends two fails the benchmark.
        mostInOneFrame = std::max(mostInOneFrame, fixture.services.amplitudeEvents - before);
    }
    state.counters["max events/frame"] = mostInOneFrame;
    state.counters["waiting"] = AnalyticsModule::Instance()->PendingEvents()->Count();
    if (mostInOneFrame > 1) state.SkipWithError("a frame sent more than one held-back event");
}
// Must stay below the backlog of 200: after 150 frames at one event each, at least 50 are still
// waiting, so no measured frame runs on an empty queue.
BENCHMARK(BM_DrainOneEventPerFrame)->Unit(benchmark::kMicrosecond)->Iterations(150);

} // namespace
