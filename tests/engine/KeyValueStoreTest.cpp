/*
 * Runs a KeyValueStore against real SQLite files in a temporary folder: typed round trips,
 * reopening, recovery from unusable files, child processes killed while writing, and read-only
 * access. The fixture turns the console off and collects logged problems, so a test can tell a
 * clean open from one that warned. Many tests end one store's scope and open a second on the same
 * path, because only a fresh object shows that the file itself holds the value. Others use plain
 * SQLite behind the store's back, to read its rows or to spoil its file. The Prefs test reuses the
 * fixture with a store installed behind the static calls.
 */
#include "engine/KeyValueStore.h"

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <functional>
#include <limits>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <tuple>
#include <unistd.h>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "tests/support/Files.h"
#include "tests/support/TempDir.h"
#include <sqlite3.h>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"

namespace Engine {
namespace {

using TestSupport::ReadFile;
using TestSupport::WriteFile;

// Runs SQL on a file through the plain SQLite API, as another tool would.
void ExecSql(const std::filesystem::path& file, const char* sql)
{
    sqlite3* db = nullptr;
    // A fatal assertion only leaves this helper. The calling test carries on with the failure
    // recorded.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // SQLite allocates the error text, so it is released through sqlite3_free, which also accepts
    // the null left by a successful call.
    sqlite3_free(error);
    sqlite3_close(db);
}

// Gives each test its own folder and a growing list of problems. The list is not cleared between
// stores of one test, so tests with several opens compare counts or index into it.
class KeyValueStoreTest : public testing::Test {
protected:
    void SetUp() override
    {
        _dir = _temp.Path();
        Log::SetConsole(false);
        // The sink may be called from another thread than the one reading the list, so both sides
        // take the mutex.
        _sink = Log::AddSink([this](LogLevel level, const std::string& message) {
            // Info messages are normal operation and must not make a clean open look like a faulty
            // one.
            if (level == LogLevel::Info) return;
            std::lock_guard lock(_mutex);
            _problems.push_back(message);
        });
    }
    void TearDown() override
    {
        // The sink captured this fixture's address, so it has to go before the fixture does.
        Log::RemoveSink(_sink);
        Log::SetConsole(true);
    }
    std::filesystem::path File() const { return _dir / "prefs.db"; }
    std::vector<std::string> Problems()
    {
        // Returns a copy made under the lock, so callers can index it while further messages
        // arrive.
        std::lock_guard lock(_mutex);
        return _problems;
    }
    // Files in the folder named like a moved-aside store (journal side files excluded).
    std::vector<std::filesystem::path> CorruptCopies() const
    {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(_dir)) {
            std::string name = entry.path().filename().string();
            // A moved store may bring its "-wal" and "-shm" companions along. Skipping them makes
            // one moved store count as one copy.
            if (name.starts_with("prefs.db.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm")) found.push_back(entry.path());
        }
        return found;
    }

    // Runs `writes` on a store of File() in a child process and kills the child 150 ms after
    // `writes` has called its `ready`; `writes` goes on writing until then.
    void KillWhileWriting(const std::function<void(KeyValueStore&, const std::function<void()>&)>& writes)
    {
        // ready[0] is the end the parent reads, ready[1] the end the child writes one byte to.
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child writes until it is killed; it must never return into the test runner.
            close(ready[0]);
            try {
                // Opened after the fork and inside the child, because a SQLite connection must not
                // be carried across a fork.
                KeyValueStore store(File());
                writes(store, [&] {
                    if (write(ready[1], "x", 1) != 1) _exit(1);
                });
            } catch (...) {
            }
            // _exit skips destructors of the copied test runner and its exit handlers. It also
            // makes an early end visible: the child then exited by itself, and the parent's check
            // for a signal fails.
            _exit(1);
        }
        // The parent gives up its copy of the write end. Otherwise a child that died before
        // reporting would leave the read below waiting forever; now the read returns 0 and the
        // assertion fails.
        close(ready[1]);
        char signal = 0;
        ASSERT_EQ(read(ready[0], &signal, 1), 1);
        close(ready[0]);
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        // SIGKILL cannot be caught, so the child's store is never destroyed and gets no closing
        // save.
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // True only if a signal ended the child. A child whose writes threw has left through
        // _exit(1) and is reported here.
        ASSERT_TRUE(WIFSIGNALED(status));
    }

    TestSupport::TempDir _temp;
    std::filesystem::path _dir;

private:
    int _sink = 0;
    std::mutex _mutex;
    std::vector<std::string> _problems;
};

// Values are kept with their kind, and a getter answers only for its own kind. The integer limits
// would show any narrowing or lost sign.
TEST_F(KeyValueStoreTest, RoundTripsEveryKindAndKeepsKindsApart)
{
    KeyValueStore store(File());
    // The explicit length keeps what follows the embedded zero byte: three letters, two bytes for
    // the accented one, a space, the zero, a space and three more letters make 11.
    const std::string text("caf\xc3\xa9 \0 nul", 11);
    store.SetInt("low", std::numeric_limits<int32_t>::min());
    store.SetInt("high", std::numeric_limits<int32_t>::max());
    store.SetFloat("tenth", 0.1f);
    store.SetString("text", text);
    store.SetString("empty", "");

    EXPECT_EQ(store.GetInt("low"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(store.GetInt("high"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(store.GetFloat("tenth"), 0.1f);
    EXPECT_EQ(store.GetString("text"), text);
    // A stored empty string is a value, not a missing key, so the default must not come back.
    EXPECT_EQ(store.GetString("empty", "default"), "");

    // Asking under another kind than stored gives the default, as does a missing key.
    EXPECT_EQ(store.GetInt("tenth", -7), -7);
    EXPECT_EQ(store.GetFloat("high", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("low", "none"), "none");
    EXPECT_EQ(store.GetInt("absent"), 0);
    EXPECT_EQ(store.GetInt("absent", 9), 9);

    // Setting under another kind replaces the value and its kind.
    store.SetString("high", "now text");
    EXPECT_EQ(store.GetInt("high", -1), -1);
    EXPECT_EQ(store.GetString("high"), "now text");
}

TEST_F(KeyValueStoreTest, HasKeyDeleteKeyDeleteAll)
{
    KeyValueStore store(File());
    store.SetInt("a", 1);
    store.SetFloat("b", 2.f);
    store.SetString("c", "3");
    EXPECT_TRUE(store.HasKey("a"));
    EXPECT_TRUE(store.HasKey("b"));
    EXPECT_FALSE(store.HasKey("d"));
    store.DeleteKey("a");
    // Deleting a key that was never set must pass quietly and leave the others alone.
    store.DeleteKey("never there");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("a", 5), 5);
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_FALSE(store.HasKey("c"));
}

TEST_F(KeyValueStoreTest, ValuesSurviveCloseAndReopen)
{
    {
        KeyValueStore store(File());
        store.SetInt("coins", 1250);
        store.SetFloat("volume", 0.35f);
        store.SetString("name", "Bunzo");
        store.SetInt("gone", 1);
        // Set and deleted before any explicit save: the file must end up with the later of the two
        // operations, not with the row.
        store.DeleteKey("gone");
        store.Save();
    }
    {
        KeyValueStore store(File());
        EXPECT_EQ(store.GetInt("coins"), 1250);
        // SQLite keeps reals as 64-bit doubles. Every float widens to a double and narrows back
        // unchanged, so exact equality is right even for 0.35f.
        EXPECT_EQ(store.GetFloat("volume"), 0.35f);
        EXPECT_EQ(store.GetString("name"), "Bunzo");
        EXPECT_FALSE(store.HasKey("gone"));
        // No Save(): closing the store saves.
        store.DeleteAll();
        // Set after DeleteAll in the same session, so the order has to survive: the clearing
        // removes "coins" but must not take "after" with it.
        store.SetInt("after", 2);
    }
    KeyValueStore store(File());
    EXPECT_FALSE(store.HasKey("coins"));
    EXPECT_EQ(store.GetInt("after"), 2);
    // Covers all three opens above, as the list gathers over the whole test.
    EXPECT_TRUE(Problems().empty());
}

// Pins the layout other tools see: one row per key, the kind as a word, and the value in SQLite's
// matching storage class.
TEST_F(KeyValueStoreTest, SavedRowsAreReadableWithPlainSqlite)
{
    KeyValueStore store(File());
    store.SetInt("coins", 42);
    store.SetFloat("volume", 0.5f);
    store.SetString("name", "Bunzo");
    store.Save();

    // Read through a second connection while the store is still open, as the sqlite3 tool would.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(File().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    // typeof shows how the value is really stored, the cast lets every column be read as text, and
    // the ordering fixes the sequence for the comparison below.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, kind, typeof(value), CAST(value AS TEXT) FROM prefs ORDER BY key", -1, &stmt, nullptr), SQLITE_OK);
    std::vector<std::tuple<std::string, std::string, std::string, std::string>> rows;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        // The pointer from sqlite3_column_text is good only until the next step or finalize, so
        // each column is copied into a string.
        auto column = [&](int i) { return std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i))); };
        rows.emplace_back(column(0), column(1), column(2), column(3));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    using Row = std::tuple<std::string, std::string, std::string, std::string>;
    EXPECT_EQ(rows, (std::vector<Row>{{"coins", "int", "integer", "42"},
                                       {"name", "string", "text", "Bunzo"},
                                       {"volume", "float", "real", "0.5"}}));
}

TEST_F(KeyValueStoreTest, SaveAsyncReachesTheFileWithoutTheCallerWaiting)
{
    KeyValueStore store(File());
    store.SetString("queue", "one");
    store.SaveAsync();
    // The writer commits on its own; poll the file through a second connection.
    std::string seen;
    // Up to 200 attempts with 10 ms between them give the background commit about two seconds
    // before the test fails; usually the loop ends far sooner.
    for (int attempt = 0; attempt < 200 && seen != "one"; ++attempt) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(File().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* stmt = nullptr;
            // A prepare that fails or a row that is absent only means "not yet", so neither is an
            // assertion.
            if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key='queue'", -1, &stmt, nullptr) == SQLITE_OK &&
                sqlite3_step(stmt) == SQLITE_ROW)
                seen = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            sqlite3_finalize(stmt);
        }
        // SQLite normally hands out a connection even when opening fails, so it is closed on both
        // paths.
        sqlite3_close(db);
        if (seen != "one") std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(seen, "one");
}

// Each thread owns its keys, and the value names its origin: thread 2, key 5 stores 2005 under
// "t2k5". With 200 keys per thread the ranges never overlap, so a mixed-up write shows as a wrong
// number and a lost one as -1.
TEST_F(KeyValueStoreTest, WritesFromSeveralThreadsAllReachTheFile)
{
    constexpr int kThreads = 4, kKeys = 200;
    {
        KeyValueStore store(File());
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&store, t] {
                for (int i = 0; i < kKeys; ++i) store.SetInt(fmt::format("t{}k{}", t, i), t * 1000 + i);
            });
        // The threads hold a reference to the store, so they must finish before its scope ends.
        for (auto& thread : threads) thread.join();
    }
    KeyValueStore store(File());
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < kKeys; ++i) ASSERT_EQ(store.GetInt(fmt::format("t{}k{}", t, i), -1), t * 1000 + i);
}

// One way to spoil the file. The lambdas capture nothing and so convert to the plain function
// pointer.
struct UnusableFileCase {
    const char* name;
    void (*make)(const std::filesystem::path&);
};

// For each kind of unusable file the store must keep the old bytes under another name, warn
// exactly once with both paths, and work on a new file that then opens without a further warning.
TEST_F(KeyValueStoreTest, UnusableFileIsMovedAsideAndStoreStartsFresh)
{
    const UnusableFileCase cases[] = {
        {"random bytes",
         [](const std::filesystem::path& file) {
             // A fixed seed, so a failure can be repeated with the same bytes.
             Random random(3);
             std::string bytes;
             for (int i = 0; i < 4096; ++i) bytes += static_cast<char>(random.Range(0, 256));
             WriteFile(file, bytes);
         }},
        {"another program's table", [](const std::filesystem::path& file) { ExecSql(file, "CREATE TABLE scores(x); INSERT INTO scores VALUES(1);"); }},
        {"prefs table with other columns", [](const std::filesystem::path& file) { ExecSql(file, "CREATE TABLE prefs(key TEXT, value);"); }},
        {"damaged database",
         [](const std::filesystem::path& file) {
             // 500 rows of 80 hex digits make 40,000 characters of values, far more than one
             // 4096-byte page, so there are later pages to damage.
             ExecSql(file, "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);"
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500)"
                           " INSERT INTO prefs SELECT 'key' || i, 'string', hex(randomblob(40)) FROM n;");
             // Scribble over the pages after the first one, leaving the header intact.
             std::string bytes = ReadFile(file);
             for (std::size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(0xA5);
             WriteFile(file, bytes);
         }},
    };
    for (const UnusableFileCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's moved copy, which would otherwise spoil the count of one
        // below.
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
        c.make(File());
        // Read before the store opens, since opening is what moves the file.
        const std::string original = ReadFile(File());
        // Problems add up over the cases, so each case looks only at what it added.
        const std::size_t problemsBefore = Problems().size();
        {
            KeyValueStore store(File());
            // The damaged database did hold "key1", so finding it would mean that rows of the
            // unusable file had been taken over.
            EXPECT_FALSE(store.HasKey("key1"));
            store.SetInt("fresh", 1);
        }
        std::vector<std::string> problems = Problems();
        ASSERT_EQ(problems.size(), problemsBefore + 1);
        std::vector<std::filesystem::path> copies = CorruptCopies();
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(ReadFile(copies[0]), original) << "the old file must be kept as it was";
        const std::string& warning = problems.back();
        EXPECT_NE(warning.find(File().string()), std::string::npos) << warning;
        EXPECT_NE(warning.find(copies[0].string()), std::string::npos) << warning;

        KeyValueStore reopened(File());
        EXPECT_EQ(reopened.GetInt("fresh"), 1);
        EXPECT_EQ(Problems().size(), problemsBefore + 1) << "the fresh file must open cleanly";
    }
}

// Lesser faults are repaired or skipped in place: a missing table is made, unreadable rows are
// passed over with a warning, and in none of these cases is the file moved aside.
TEST_F(KeyValueStoreTest, EmptyFileAndRowsOfUnknownKindDoNotCostTheOtherValues)
{
    WriteFile(File(), "");
    {
        KeyValueStore store(File());
        store.SetInt("kept", 7);
    }
    // An empty file is an empty database: its table is made, and that is said once.
    ASSERT_EQ(Problems().size(), 1u);
    EXPECT_NE(Problems()[0].find("had no prefs table"), std::string::npos) << Problems()[0];
    // The first row has a kind the store does not know, the second claims to be an int but holds
    // text. Both are skipped and counted together in one message, "2 rows".
    ExecSql(File(), "INSERT INTO prefs VALUES('odd', 'colour', 1); INSERT INTO prefs VALUES('wrong', 'int', 'text');");
    {
        KeyValueStore store(File());
        EXPECT_EQ(store.GetInt("kept"), 7);
        EXPECT_FALSE(store.HasKey("odd"));
        EXPECT_FALSE(store.HasKey("wrong"));
        // Fatal, because the next line indexes the second entry.
        ASSERT_EQ(Problems().size(), 2u);
        EXPECT_NE(Problems()[1].find("2 rows"), std::string::npos) << Problems()[1];
    }
    // A dropped table is made again, and said.
    ExecSql(File(), "DROP TABLE prefs");
    KeyValueStore store(File());
    EXPECT_FALSE(store.HasKey("kept"));
    ASSERT_EQ(Problems().size(), 3u);
    EXPECT_NE(Problems()[2].find("had no prefs table"), std::string::npos) << Problems()[2];
    EXPECT_TRUE(CorruptCopies().empty());
}

TEST_F(KeyValueStoreTest, FileThatCannotBeCreatedThrows)
{
    // The parent folders are missing. The constructor must throw rather than leave a store without
    // a file.
    EXPECT_THROW(KeyValueStore(_dir / "no" / "such" / "prefs.db"), std::runtime_error);
}

// A process killed in the middle of writing must leave a file that opens
// cleanly and holds at least everything saved before the kill.
TEST_F(KeyValueStoreTest, KillDuringWritesLeavesReadableFile)
{
    KillWhileWriting([](KeyValueStore& store, const std::function<void()>& ready) {
        store.SetInt("saved", 1);
        store.Save();
        // Reported only after Save has returned, so the kill surely comes later than the commit of
        // "saved".
        ready();
        for (int32_t i = 0;; ++i) {
            store.SetInt("counter", i);
            // 64 keys are overwritten in turn with texts of 100 to 999 characters, so rows keep
            // changing size while the kill may land.
            store.SetString(fmt::format("text{}", i % 64), std::string(static_cast<std::size_t>(100 + i % 900), 'a'));
            // Explicit saves come only every 50 rounds, leaving the kill a good chance to fall
            // between or inside commits.
            if (i % 50 == 0) store.Save();
        }
    });

    KeyValueStore store(File());
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(Problems().empty()) << Problems().front();
    EXPECT_TRUE(CorruptCopies().empty());
    EXPECT_EQ(store.GetInt("saved"), 1);
    // Round 0 saves straight away (0 % 50 is 0), so the counter is expected in the file with some
    // value; which one depends on the moment of the kill.
    EXPECT_GE(store.GetInt("counter", -1), 0);
}

// Texts set together land in one transaction: a kill at any moment leaves both of a pair or
// neither, never one new beside one old (the way a purchase and its coins must be stored).
TEST_F(KeyValueStoreTest, TextsSetTogetherSurviveAKillTogether)
{
    KillWhileWriting([](KeyValueStore& store, const std::function<void()>& ready) {
        // A first pair is saved before the kill can come, so the file always has something to
        // compare.
        store.SetStrings({{"coins", "0"}, {"owned", "0"}});
        store.Save();
        ready();
        for (int32_t i = 1;; ++i) {
            // Each text long enough that a pair is written over several pages.
            const std::string text = std::to_string(i) + std::string(static_cast<std::size_t>(2000 + i % 3000), '.');
            // Both keys get the same text, and each round's text starts with its number: round 40
            // writes "40" and 2040 dots. Two different texts after the kill would therefore prove
            // a split pair.
            store.SetStrings({{"coins", text}, {"owned", text}});
            if (i % 40 == 0) store.Save();
        }
    });

    KeyValueStore store(File());
    const std::string coins = store.GetString("coins");
    EXPECT_FALSE(coins.empty());
    EXPECT_EQ(coins, store.GetString("owned"));
}

// Shares the fixture but gets a suite name of its own.
class PrefsTest : public KeyValueStoreTest {};

TEST_F(PrefsTest, ForwardsToInstalledStoreAndRefusesWithoutOne)
{
    // The installed pointer is static state, so the test sets its own starting point.
    Prefs::Install(nullptr);
    EXPECT_THROW(Prefs::Store(), std::logic_error);
    EXPECT_THROW(Prefs::GetInt("x"), std::logic_error);
    {
        KeyValueStore store(File());
        Prefs::Install(&store);
        Prefs::SetInt("i", 3);
        Prefs::SetFloat("f", 1.5f);
        Prefs::SetString("s", "t");
        // Asked of the store directly, to show that the static call reached it.
        EXPECT_EQ(store.GetInt("i"), 3);
        EXPECT_EQ(Prefs::GetFloat("f"), 1.5f);
        EXPECT_EQ(Prefs::GetString("s"), "t");
        EXPECT_EQ(Prefs::GetInt("missing", 4), 4);
        Prefs::DeleteKey("i");
        EXPECT_FALSE(Prefs::HasKey("i"));
        Prefs::Save();
        // Prefs was given the address of a local store, so it is taken out before that store is
        // destroyed.
        Prefs::Install(nullptr);
    }
    EXPECT_THROW(Prefs::Save(), std::logic_error);
}

// A data folder that cannot be written (the store opened ReadOnly and told the folder stays so; the
// machine's root user would ignore permission bits, so the test says what the folder would):
// what is stored is read, the run's changes live in memory, and nothing in the folder changes,
// whatever state the file is in.
const KeyValueStore::WritableProbe kNeverWritable = [] { return false; };

TEST_F(KeyValueStoreTest, AReadOnlyStoreReadsWhatIsStoredKeepsChangesInMemoryAndChangesNoFile)
{
    // One state of the folder before the read-only open. A readsLevel of -1 is the getter's
    // default, meaning nothing could be read.
    struct Case {
        const char* name;
        std::function<void()> prepare;
        int32_t readsLevel; // what "level" reads as when opened read-only
        bool warns;
    };
    // The empty file does not warn here, unlike in a writable folder, where its table is made and
    // reported. Only content that is not a database does.
    const std::vector<Case> cases = {
        {"a healthy store", [this] { KeyValueStore(File()).SetInt("level", 7); }, 7, false},
        {"no store yet", [] {}, -1, false},
        {"not a database", [this] { TestSupport::WriteFile(File(), "definitely not sqlite"); }, -1, true},
        {"an empty file", [this] { TestSupport::WriteFile(File(), ""); }, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
        c.prepare();
        // A map from file name to content, so comparing it with the later one catches files that
        // were added, removed, renamed or rewritten.
        std::map<std::string, std::string> before;
        for (const auto& entry : std::filesystem::directory_iterator(_dir))
            before[entry.path().filename().string()] = TestSupport::ReadFile(entry.path());
        const auto problemsBefore = Problems().size();
        {
            KeyValueStore store(File(), KeyValueStore::Access::ReadOnly, kNeverWritable);
            EXPECT_EQ(store.GetInt("level", -1), c.readsLevel);
            store.SetInt("level", 8);
            store.SetString("PLAYER_DATA", "{}");
            store.DeleteKey("other");
            // Saving must neither throw nor write, though there are changes in memory.
            store.Save();
            EXPECT_EQ(store.GetInt("level", -1), 8) << "the run's change holds in memory";
        }
        EXPECT_EQ(Problems().size() - problemsBefore, c.warns ? 1u : 0u);
        std::map<std::string, std::string> after;
        for (const auto& entry : std::filesystem::directory_iterator(_dir))
            after[entry.path().filename().string()] = TestSupport::ReadFile(entry.path());
        EXPECT_EQ(after, before) << "no file is written, made or moved aside";
    }
    // Once the folder can be written again, the stored value is still the one from before.
    std::filesystem::remove_all(_dir);
    std::filesystem::create_directories(_dir);
    // The temporary store is destroyed at the end of the statement, and closing saves the 7.
    KeyValueStore(File()).SetInt("level", 7);
    { KeyValueStore(File(), KeyValueStore::Access::ReadOnly, kNeverWritable).SetInt("level", 9); }
    // The 9 set through the read-only store went away with that object.
    EXPECT_EQ(KeyValueStore(File()).GetInt("level", -1), 7);
}

} // namespace
} // namespace Engine
