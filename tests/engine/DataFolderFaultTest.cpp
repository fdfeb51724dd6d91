// Faults of the data folder while the game runs: the folder read-only, the disk full, the
// folder removed, the log file unusable. Each is met the way the running game meets it: one
// store with a profile from an earlier run, the log file open in the folder, and changes saved
// the way the profile saves them. Whatever the fault, play goes on, the fault is said once,
// the profile reaches the file as soon as the fault is gone, and what an earlier run stored
// is not touched.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/DataDir.h"
#include "engine/DataDirHealth.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "tests/support/Files.h"
#include "tests/support/StoredValue.h"
#include "tests/support/TempDir.h"

namespace Engine {
namespace {

constexpr const char* kEarlierProfile = R"({"_level":3,"_coins":40})";
// Large enough to need new pages in the file, so a file capped at its size cannot take it.
const std::string kPlayedProfile = std::string(R"({"_level":4,"_coins":)") + std::string(30000, '7') + "}";

class DataFolderFaultTest : public testing::Test {
protected:
    void SetUp() override
    {
        Log::SetConsole(false);
        DataDirHealth::Recovered();
        _sink = Log::AddSink([this](LogLevel level, const std::string& message) {
            std::lock_guard lock(_mutex);
            (level >= LogLevel::Warning ? _told : _notes).push_back(message);
        });
    }
    void TearDown() override
    {
        Log::RemoveSink(_sink);
        Log::CloseFile();
        Log::SetConsole(true);
        DataDirHealth::Recovered();
    }

    // A data folder as an earlier run left it: a stored profile and one other value.
    void MakeEarlierRun()
    {
        std::filesystem::remove_all(_data);
        EnsureDataDir(_data);
        KeyValueStore earlier(Db());
        earlier.SetString("PLAYER_DATA", kEarlierProfile);
        earlier.SetInt("music", 1);
    }
    std::filesystem::path Db() const { return _data / "prefs.db"; }
    std::filesystem::path LogFile() const { return _data / "scrumble.log"; }
    std::vector<std::string> Told()
    {
        std::lock_guard lock(_mutex);
        return _told;
    }
    std::string AllSaid()
    {
        std::lock_guard lock(_mutex);
        std::string all;
        for (const auto& line : _told) all += "[told] " + line + "\n";
        for (const auto& line : _notes) all += "[note] " + line + "\n";
        return all;
    }

    TestSupport::TempDir _temp;
    const std::filesystem::path _data = _temp / "data";

private:
    int _sink = 0;
    std::mutex _mutex;
    std::vector<std::string> _told;
    std::vector<std::string> _notes;
};

// Waits (without any further change or Save) until the file holds the value: the store writes
// held changes by itself soon after the fault is gone.
bool FileComesToHold(const std::filesystem::path& db, const std::string& key, const std::string& value)
{
    for (int i = 0; i < 100; ++i) {
        if (TestSupport::StoredValue(db, key) == value) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

TEST_F(DataFolderFaultTest, TheGamePlaysOnSaysSoOnceAndSavesTheProfileOnceTheFaultIsGone)
{
    struct Run {
        std::atomic<bool> writable{true}; // what the folder would answer to a store opened read-only
        KeyValueStore* store = nullptr;
    };
    struct Case {
        const char* name;
        bool readOnlyStart;                        // the folder cannot be written when the game starts
        std::function<void(Run&)> fault;           // happens during play
        std::function<void(Run&)> heal;            // the player mends it, during play
        const char* toldWords;                     // the one line says this
    };
    const std::filesystem::path data = _data;
    const std::vector<Case> cases = {
        {"a read-only folder", true, [](Run& run) { run.writable = false; }, [](Run& run) { run.writable = true; },
         "cannot be written"},
        {"a full disk", false, [](Run& run) { run.store->SetFull(true); }, [](Run& run) { run.store->SetFull(false); },
         "could not write the preferences file"},
        {"the data folder removed", false, [data](Run&) { std::filesystem::remove_all(data); }, [](Run&) {},
         "was removed while the game ran; made it again"},
        {"the data folder removed, a file in its place", false,
         [data](Run&) {
             std::filesystem::remove_all(data);
             TestSupport::WriteFile(data, "not a folder");
         },
         [data](Run&) { std::filesystem::remove(data); }, "cannot be made again"},
        {"the log file a folder", false,
         [this](Run&) {
             Log::CloseFile();
             std::filesystem::remove(LogFile());
             std::filesystem::create_directory(LogFile());
             Log::OpenFile(LogFile());
         },
         [this](Run&) { std::filesystem::remove(LogFile()); }, "could not open the log file"},
        {"the log file on a full disk", false,
         [this](Run&) {
             Log::CloseFile();
             std::filesystem::remove(LogFile());
             std::filesystem::create_symlink("/dev/full", LogFile());
             Log::OpenFile(LogFile());
         },
         [this](Run&) { std::filesystem::remove(LogFile()); }, "could not write the log file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeEarlierRun();
        const auto toldBefore = Told().size();
        Log::OpenFile(LogFile());
        Run run;
        {
            std::unique_ptr<KeyValueStore> store;
            if (c.readOnlyStart) {
                run.writable = false;
                // As the app does: the one line for the folder, then a store that keeps changes in memory.
                Log::Write(DataDirHealth::FaultLevel(), "the data folder cannot be written");
                store = std::make_unique<KeyValueStore>(Db(), KeyValueStore::Access::ReadOnly, [&run] { return run.writable.load(); });
            } else {
                store = std::make_unique<KeyValueStore>(Db());
            }
            run.store = store.get();
            EXPECT_EQ(store->GetString("PLAYER_DATA"), kEarlierProfile);
            const std::string storedBefore = TestSupport::ReadFile(Db());

            c.fault(run);
            // Play goes on: the profile is saved the way the game saves it, many times.
            for (int save = 0; save < 5; ++save) {
                store->SetString("PLAYER_DATA", kPlayedProfile + std::to_string(save));
                store->SaveAsync();
                Log::Info("a match ended");
            }
            store->SetString("PLAYER_DATA", kPlayedProfile);
            store->Save();
            EXPECT_EQ(store->GetString("PLAYER_DATA"), kPlayedProfile) << "the run's profile holds in memory";
            if (c.readOnlyStart) {
                EXPECT_EQ(TestSupport::ReadFile(Db()), storedBefore) << "a read-only folder is left as it was";
            }

            c.heal(run);
            Log::Info("the player mended it");
            EXPECT_TRUE(FileComesToHold(Db(), "PLAYER_DATA", kPlayedProfile)) << AllSaid();
            store->Save();
        }
        const auto told = Told();
        ASSERT_EQ(told.size() - toldBefore, 1u) << AllSaid();
        EXPECT_NE(told.back().find(c.toldWords), std::string::npos) << told.back();

        // What the earlier run stored besides the profile is there, and the folder is private.
        EXPECT_EQ(TestSupport::StoredValue(Db(), "music"), "1");
        struct stat info{};
        ASSERT_EQ(stat(_data.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        // The log is a plain file again and takes lines.
        Log::Info("after the fault");
        EXPECT_NE(TestSupport::ReadFile(LogFile()).find("after the fault"), std::string::npos);
        Log::CloseFile();
    }
}

// Changes held while the folder could not be written (many, on few keys, with deletions and a
// clearing among them) reach the file as the run made them: the file ends up as the memory is.
TEST_F(DataFolderFaultTest, ChangesHeldForALongTimeReachTheFileAsTheyWereMade)
{
    MakeEarlierRun();
    std::atomic<bool> writable{false};
    std::map<std::string, std::string> expected; // key -> value as text, what the file must hold at the end
    {
        KeyValueStore store(Db(), KeyValueStore::Access::ReadOnly, [&] { return writable.load(); });
        expected = {{"PLAYER_DATA", kEarlierProfile}, {"music", "1"}};
        std::mt19937 random(7);
        for (int i = 0; i < 2000; ++i) {
            const std::string key = "k" + std::to_string(random() % 12);
            if (i == 1000) {
                store.DeleteAll();
                expected.clear();
                continue;
            }
            switch (random() % 10) {
            case 0: case 1: store.DeleteKey(key); expected.erase(key); break;
            case 2: case 3: store.SetString(key, "text" + std::to_string(i)); expected[key] = "text" + std::to_string(i); break;
            default: store.SetInt(key, i); expected[key] = std::to_string(i); break;
            }
            if (i % 100 == 0) store.SaveAsync();
        }
        store.Save();
        writable = true;
        store.SetInt("last", 1);
        expected["last"] = "1";
        store.Save();
    }
    std::map<std::string, std::string> stored;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(Db().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* rows = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &rows, nullptr), SQLITE_OK);
    while (sqlite3_step(rows) == SQLITE_ROW)
        stored[reinterpret_cast<const char*>(sqlite3_column_text(rows, 0))] = reinterpret_cast<const char*>(sqlite3_column_text(rows, 1));
    sqlite3_finalize(rows);
    sqlite3_close(db);
    EXPECT_EQ(stored, expected);
    EXPECT_TRUE(Told().empty()) << AllSaid();
}

} // namespace
} // namespace Engine
