#include "engine/KeyValueStore.h"

#include <cctype>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>
#include <utility>

#include <fmt/format.h>
#include <sqlite3.h>

#include "engine/DataDir.h"
#include "engine/DataDirHealth.h"
#include "engine/Log.h"
#include "engine/StorageSync.h"

namespace Engine {

namespace {

// The value column has no declared type, so SQLite stores each value as it was bound: the string
// "1" stays text and the int 1 stays an integer. Loading relies on that when it compares kind with
// the stored type. CheckSchema expects these same three columns in this order.
constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)";

// The file exists but cannot serve as our store; the caller moves it aside.
struct UnusableFile : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The file may be healthy, but it cannot be written now (a full disk, a read-only file or
// folder, a failing device): it is left exactly as it is and tried again later.
struct CannotWriteNow : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Turns a failed SQLite call while opening into the right kind of failure:
// a lock held by another process or a lack of memory says nothing about the
// file, so those must not get the file moved aside.
[[noreturn]] void FailOpen(sqlite3* db, int rc, const std::filesystem::path& file)
{
    std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    int primary = rc & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        throw std::runtime_error(fmt::format("the preferences file {} is locked by another process ({})", file.string(), reason));
    if (primary == SQLITE_NOMEM)
        throw std::runtime_error(fmt::format("out of memory opening the preferences file {}", file.string()));
    // These say what the disk or the folder does, not what the file holds: moving the player's
    // file aside for them would lose a healthy profile.
    if (primary == SQLITE_FULL || primary == SQLITE_IOERR || primary == SQLITE_READONLY || primary == SQLITE_PERM)
        throw CannotWriteNow(reason);
    throw UnusableFile(reason);
}

// Owns one prepared statement used while opening and finalizes it on scope exit, also when a check
// throws. The file path is passed in for error messages.
class Statement {
public:
    Statement(sqlite3* db, const char* sql, const std::filesystem::path& file) : _db(db)
    {
        int rc = sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr);
        if (rc != SQLITE_OK) FailOpen(db, rc, file);
    }
    ~Statement() { sqlite3_finalize(_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // True while there is a row; a failure goes through FailOpen.
    bool Step(const std::filesystem::path& file)
    {
        int rc = sqlite3_step(_stmt);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        FailOpen(_db, rc, file);
    }
    std::string Text(int column) const
    {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_stmt, column));
        // The length is asked for after the text, since fetching the text may convert the value.
        // Using it keeps embedded zero bytes; an SQL NULL becomes an empty string.
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(_stmt, column))) : std::string();
    }
    sqlite3_stmt* Get() const { return _stmt; }

private:
    sqlite3* _db;
    sqlite3_stmt* _stmt = nullptr;
};

void ExecOrFail(sqlite3* db, const char* sql, const std::filesystem::path& file)
{
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) FailOpen(db, rc, file);
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    // The casts matter because tolower is undefined for negative char values other than EOF.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// Accepts a missing table (a new or empty file) or exactly our three columns;
// true when the table is there. Another program's tables without ours mean
// this is not our file.
bool CheckSchema(sqlite3* db, const std::filesystem::path& file)
{
    bool hasPrefs = false;
    std::string others;
    {
        Statement tables(db, "SELECT name FROM sqlite_master WHERE type IN ('table', 'view') AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'", file);
        while (tables.Step(file)) {
            std::string name = tables.Text(0);
            if (name == "prefs") hasPrefs = true;
            else others += (others.empty() ? "" : ", ") + name;
        }
    }
    if (!hasPrefs) {
        if (!others.empty()) throw UnusableFile(fmt::format("it has other tables ({}) and no prefs table", others));
        return false;
    }
    Statement columns(db, "PRAGMA table_info(prefs)", file);
    std::string found;
    int count = 0;
    bool good = true;
    while (columns.Step(file)) {
        std::string name = columns.Text(1);
        std::string type = columns.Text(2);
        bool notNull = sqlite3_column_int(columns.Get(), 3) != 0;
        int primaryKey = sqlite3_column_int(columns.Get(), 5);
        found += fmt::format("{}{}{}{}", found.empty() ? "" : ", ", name, type.empty() ? "" : " ", type);
        switch (count++) {
        case 0: good = good && name == "key" && EqualsNoCase(type, "TEXT") && primaryKey == 1; break;
        case 1: good = good && name == "kind" && EqualsNoCase(type, "TEXT") && notNull && primaryKey == 0; break;
        case 2: good = good && name == "value" && primaryKey == 0; break;
        default: good = false; break;
        }
    }
    if (!good || count != 3)
        throw UnusableFile(fmt::format("its prefs table has columns ({}) instead of (key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)", found));
    return true;
}

struct OpenedStore {
    sqlite3* db = nullptr;
    std::unordered_map<std::string, std::variant<int32_t, float, std::string>> values;
    int badRows = 0;
    bool madeTable = false; // the prefs table was not there and has been made
};

void ReadRows(sqlite3* db, const std::filesystem::path& file, OpenedStore& opened)
{
    Statement rows(db, "SELECT key, kind, value FROM prefs", file);
    while (rows.Step(file)) {
        std::string key = rows.Text(0);
        std::string kind = rows.Text(1);
        int type = sqlite3_column_type(rows.Get(), 2);
        if (kind == "int" && type == SQLITE_INTEGER) {
            sqlite3_int64 v = sqlite3_column_int64(rows.Get(), 2);
            if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
                opened.values[key] = static_cast<int32_t>(v);
                continue;
            }
        } else if (kind == "float" && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            opened.values[key] = static_cast<float>(sqlite3_column_double(rows.Get(), 2));
            continue;
        } else if (kind == "float" && type == SQLITE_NULL) {
            // SQLite stores a NaN as NULL; read it back as the NaN it was.
            opened.values[key] = std::numeric_limits<float>::quiet_NaN();
            continue;
        } else if (kind == "string" && (type == SQLITE_TEXT || type == SQLITE_BLOB)) {
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(rows.Get(), 2));
            opened.values[key] = std::string(bytes ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(rows.Get(), 2)));
            continue;
        }
        ++opened.badRows;
    }
}

// The path with the characters a URI reserves written as %XX.
std::string UriPath(const std::filesystem::path& file)
{
    std::string out;
    for (const unsigned char c : std::filesystem::absolute(file).string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') out += static_cast<char>(c);
        else out += fmt::format("%{:02X}", c);
    }
    return out;
}

// Opens the file, proves it is a healthy store of ours, switches it to WAL
// and reads every row. Throws UnusableFile if the file cannot serve.
OpenedStore OpenDatabase(const std::filesystem::path& file, bool readOnly = false)
{
    OpenedStore opened;
    sqlite3* db = nullptr;
    // Read-only opens the file as immutable: no lock, journal or shared-memory file is made beside
    // it, so the folder is left exactly as it was (a WAL left by a crash is then not read).
    const int flags = readOnly ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const std::string name = readOnly ? "file:" + UriPath(file) + "?immutable=1" : file.string();
    int rc = sqlite3_open_v2(name.c_str(), &db, flags | SQLITE_OPEN_FULLMUTEX, nullptr);
    struct CloseOnFailure {
        sqlite3*& db;
        ~CloseOnFailure() { if (db) sqlite3_close_v2(db); }
    } guard{db};
    if (rc != SQLITE_OK) FailOpen(db, rc, file);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 3000);

    {
        // quick_check reads every page's structure: a file that is not a
        // database fails here with "file is not a database".
        Statement check(db, "PRAGMA quick_check", file);
        std::string verdict = check.Step(file) ? check.Text(0) : std::string("no answer");
        if (verdict != "ok") throw UnusableFile("damaged: " + verdict);
    }
    opened.madeTable = !CheckSchema(db, file);
    if (readOnly) {
        // Only the rows are read; nothing (journal mode, table) is changed in the file.
        if (!opened.madeTable) ReadRows(db, file, opened);
        opened.madeTable = false;
        return opened; // the guard closes the file: nothing is ever written to it
    }
    if (sqlite3_db_readonly(db, "main") == 1) throw CannotWriteNow("it cannot be written");

    {
        Statement journal(db, "PRAGMA journal_mode=WAL", file);
        std::string mode = journal.Step(file) ? journal.Text(0) : std::string();
        if (!EqualsNoCase(mode, "wal"))
            Log::Warning(fmt::format("the preferences file {} cannot use a WAL journal (got '{}'); using SQLite's {} journal", file.string(), mode, mode));
    }
    // NORMAL: each commit is atomic and crash-safe; Save() adds the sync that makes it survive a power loss.
    ExecOrFail(db, "PRAGMA synchronous=NORMAL", file);
    ExecOrFail(db, kCreateTable, file);

    ReadRows(db, file, opened);
    opened.db = db;
    db = nullptr; // keep it open
    return opened;
}

std::string Timestamp()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix)
{
    // Appending with += adds no separator and keeps the extension: "prefs.db" and "-wal" give
    // "prefs.db-wal", the name SQLite uses for its side file.
    std::filesystem::path result = file;
    result += std::string(suffix);
    return result;
}

// Renames the file (and its journal files, so they cannot be replayed into
// the fresh store) to a free "<name>.corrupt-<time>" name; returns that name.
std::filesystem::path MoveAside(const std::filesystem::path& file)
{
    std::error_code ec;
    std::filesystem::path target = WithSuffix(file, ".corrupt-" + Timestamp());
    // A rename would silently replace an existing target, so a free name is sought first: a second
    // move within the same second gets "-2", then "-3". symlink_status also counts a dangling link
    // as taken.
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(target, ec)); ++n)
        target = WithSuffix(file, fmt::format(".corrupt-{}-{}", Timestamp(), n));
    std::filesystem::rename(file, target, ec);
    if (ec)
        throw std::runtime_error(fmt::format("the preferences file {} cannot be used and cannot be moved aside: {}", file.string(), ec.message()));
    // The side files follow the new main name, so the database moved aside still finds its own
    // journal when it is opened later.
    for (std::string_view suffix : {"-wal", "-shm", "-journal"}) {
        std::filesystem::path side = WithSuffix(file, suffix);
        if (!std::filesystem::exists(std::filesystem::symlink_status(side, ec))) continue;
        std::filesystem::rename(side, WithSuffix(target, suffix), ec);
        if (ec)
            throw std::runtime_error(fmt::format("cannot move {} aside: {}", side.string(), ec.message()));
    }
    return target;
}

bool PathExists(const std::filesystem::path& path)
{
    struct stat info{};
    return ::stat(path.c_str(), &info) == 0;
}

// While changes wait for a file that cannot take them yet, the writer tries again this often.
constexpr auto kRetryInterval = std::chrono::seconds(1);

} // namespace

KeyValueStore::KeyValueStore(std::filesystem::path file, Access access, WritableProbe writable)
    : _file(std::move(file)), _writable(std::move(writable))
{
    if (!_writable) {
        const std::filesystem::path folder = _file.has_parent_path() ? _file.parent_path() : std::filesystem::path(".");
        _writable = [folder] { return DataDirWriteProblem(folder).empty(); };
    }
    if (access == Access::ReadOnly) {
        ReadWithoutWriting();
    } else {
        try {
            _values = OpenForWriting();
        } catch (const CannotWriteNow& e) {
            // A full disk or a read-only file at start: played like a read-only folder, so the
            // stored values are read, kept, and saved with the run's changes once writes succeed.
            Log::Write(DataDirHealth::FaultLevel(),
                       fmt::format("the preferences file {} cannot be written now ({}); the game plays on with the preferences in "
                                   "memory and saves them as soon as it can",
                                   _file.string(), e.what()));
            ReadWithoutWriting();
        }
    }
    _writer = std::thread([this] { WriterLoop(); });
}

// The values are read if they can be; the changes stay in memory, and the file is neither
// written, moved nor made until writes are possible (ReadyToWrite).
void KeyValueStore::ReadWithoutWriting()
{
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(_file, ec))) return;
    try {
        _values = OpenDatabase(_file, true).values;
    } catch (const std::exception& e) {
        Log::Warning(fmt::format("the preferences file {} cannot be read ({}); this run starts with empty preferences and leaves the file as it is",
                                 _file.string(), e.what()));
    }
}

// Opens the file for writing, moving a damaged one aside, and prepares the two statements;
// returns the rows it holds. Throws std::runtime_error when not even a fresh file can be made.
std::unordered_map<std::string, KeyValueStore::Value> KeyValueStore::OpenForWriting()
{
    std::error_code ec;
    bool existed = std::filesystem::exists(std::filesystem::symlink_status(_file, ec));
    OpenedStore opened;
    try {
        opened = OpenDatabase(_file);
    } catch (const UnusableFile& unusable) {
        if (!existed)
            throw std::runtime_error(fmt::format("cannot create the preferences file {}: {}", _file.string(), unusable.what()));
        std::filesystem::path moved = MoveAside(_file);
        Log::Warning(fmt::format("the preferences file {} could not be used ({}); moved it to {} and started with empty preferences",
                                 _file.string(), unusable.what(), moved.string()));
        existed = false; // the store is made afresh, and that has been said
        try {
            opened = OpenDatabase(_file);
        } catch (const UnusableFile& fresh) {
            throw std::runtime_error(fmt::format("cannot create the preferences file {}: {}", _file.string(), fresh.what()));
        }
    }
    _db = opened.db;
    _fullApplied = false; // a new connection has no cap
    if (opened.madeTable && existed)
        Log::Warning(fmt::format("the preferences file {} had no prefs table (an empty file or a dropped table); made a new, empty one",
                                 _file.string()));
    else if (opened.madeTable)
        Log::Info(fmt::format("created the preferences file {}", _file.string()));
    if (opened.badRows > 0)
        Log::Warning(fmt::format("the preferences file {} has {} rows with an unknown kind or a value of the wrong type; they are ignored and kept in the file",
                                 _file.string(), opened.badRows));

    if (sqlite3_prepare_v2(_db, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", -1, &_upsert, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(_db, "DELETE FROM prefs WHERE key = ?1", -1, &_delete, nullptr) != SQLITE_OK) {
        std::string reason = sqlite3_errmsg(_db);
        CloseDatabase();
        throw std::runtime_error(fmt::format("cannot prepare the preferences file {}: {}", _file.string(), reason));
    }
    return std::move(opened.values);
}

void KeyValueStore::CloseDatabase()
{
    sqlite3_finalize(_upsert);
    sqlite3_finalize(_delete);
    sqlite3_close_v2(_db); // the last connection folds the WAL back into the file
    _upsert = nullptr;
    _delete = nullptr;
    _db = nullptr;
}

KeyValueStore::~KeyValueStore()
{
    Save();
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _wake.notify_one();
    _writer.join();
    CloseDatabase();
}

void KeyValueStore::SetFull(bool full)
{
    // The writer applies it before its next commit: it alone touches the connection.
    _full.store(full);
}

void KeyValueStore::SetInt(const std::string& key, int32_t value) { Set(key, value); }
void KeyValueStore::SetFloat(const std::string& key, float value) { Set(key, value); }
void KeyValueStore::SetString(const std::string& key, std::string value) { Set(key, std::move(value)); }

void KeyValueStore::SetStrings(std::vector<std::pair<std::string, std::string>> entries)
{
    // Queued under one lock: the writer takes its batch under the same lock, so these changes
    // can never be split between two transactions.
    std::lock_guard lock(_mutex);
    for (auto& [key, text] : entries) {
        _values[key] = text;
        Enqueue(Change{Change::Op::Set, key, std::move(text)});
    }
}

// The map and the queue change under one lock, so changes reach the file in the order in which
// readers saw them. The value's type becomes its stored kind; setting a key with another type
// replaces the old one.
void KeyValueStore::Set(const std::string& key, Value value)
{
    std::lock_guard lock(_mutex);
    _values[key] = value;
    Enqueue(Change{Change::Op::Set, key, std::move(value)});
}

template <class T>
T KeyValueStore::Get(const std::string& key, const T& defaultValue) const
{
    std::lock_guard lock(_mutex);
    auto found = _values.find(key);
    if (found == _values.end()) return defaultValue;
    const auto* value = std::get_if<T>(&found->second);
    return value ? *value : defaultValue;
}

int32_t KeyValueStore::GetInt(const std::string& key, int32_t defaultValue) const { return Get(key, defaultValue); }
float KeyValueStore::GetFloat(const std::string& key, float defaultValue) const { return Get(key, defaultValue); }
std::string KeyValueStore::GetString(const std::string& key, const std::string& defaultValue) const { return Get(key, defaultValue); }

bool KeyValueStore::HasKey(const std::string& key) const
{
    std::lock_guard lock(_mutex);
    return _values.contains(key);
}

void KeyValueStore::DeleteKey(const std::string& key)
{
    std::lock_guard lock(_mutex);
    _values.erase(key);
    // Queued even if the map had no such key, so a row that loading ignored is deleted from the
    // file too.
    Enqueue(Change{Change::Op::Delete, key, {}});
}

void KeyValueStore::DeleteAll()
{
    std::lock_guard lock(_mutex);
    _values.clear();
    // Sets queued earlier are still written and then wiped; those queued later survive, since the
    // order is kept.
    Enqueue(Change{Change::Op::DeleteAll, {}, {}});
}

// Blocks until the writer has handled everything queued so far. If the last number was 7, the
// marker gets 8 and the wait ends once _done is 8 or more. Handled does not mean written: a failed
// commit is logged and kept for retry, and this still returns.
void KeyValueStore::Save()
{
    std::unique_lock lock(_mutex);
    Enqueue(Change{Change::Op::Sync, {}, {}});
    uint64_t target = _enqueued;
    _finished.wait(lock, [&] { return _done >= target; });
}

void KeyValueStore::SaveAsync()
{
    std::lock_guard lock(_mutex);
    Enqueue(Change{Change::Op::Sync, {}, {}});
}

void KeyValueStore::Enqueue(Change change)
{
    // The caller must hold _mutex, which keeps the numbers rising in queue order.
    change.sequence = ++_enqueued;
    _queue.push_back(std::move(change));
    _wake.notify_one();
}

void KeyValueStore::WriterLoop()
{
    std::unique_lock lock(_mutex);
    while (true) {
        const auto due = [&] { return _stop || !_queue.empty(); };
        // Changes held back (a full disk, a read-only or vanished folder) are tried again now and
        // then, so they reach the file soon after it can take them, even if nothing else changes.
        if (_retry.empty() && !_vanished) _wake.wait(lock, due);
        else _wake.wait_for(lock, kRetryInterval, due);
        if (_stop && _queue.empty()) return; // stopping, and nothing is left to write
        std::vector<Change> batch;
        batch.swap(_queue);
        lock.unlock();
        Commit(batch);
        lock.lock();
        if (batch.empty()) continue; // a retry: nobody waits on it
        _done = batch.back().sequence;
        _finished.notify_all();
    }
}

// Every value in memory as changes that write it: what a file made anew must hold.
std::vector<KeyValueStore::Change> KeyValueStore::EveryValue() const
{
    std::lock_guard lock(_mutex);
    std::vector<Change> changes;
    changes.reserve(_values.size() + 1);
    changes.push_back(Change{Change::Op::DeleteAll, {}, {}});
    for (const auto& [key, value] : _values) changes.push_back(Change{Change::Op::Set, key, value});
    return changes;
}

bool KeyValueStore::RemakeVanishedFile(std::vector<Change>& writes)
{
    const std::filesystem::path folder = _file.parent_path();
    const bool folderGone = !folder.empty() && !PathExists(folder);
    const std::string what = folderGone ? fmt::format("the data folder {}", folder.string())
                                        : fmt::format("the preferences file {}", _file.string());
    if (_db) CloseDatabase(); // it names a file no longer there: what it takes is lost
    _vanished = true;
    try {
        if (!folder.empty()) EnsureDataDir(folder); // made private (0700), as at the first start
        OpenForWriting(); // the rows of a file made meanwhile give way to the values in memory
    } catch (const std::exception& e) {
        if (_db) CloseDatabase();
        if (!_vanishTold)
            Log::Write(DataDirHealth::FaultLevel(),
                       fmt::format("{} was removed while the game ran and cannot be made again ({}); the game plays on with the "
                                   "preferences in memory and saves them as soon as it can",
                                   what, e.what()));
        _vanishTold = true;
        return false;
    }
    Log::Write(_vanishTold ? LogLevel::Info : DataDirHealth::FaultLevel(),
               fmt::format("{} was removed while the game ran; made it again and saved the preferences in it anew", what));
    DataDirHealth::Recovered(); // the folder takes writes again: a later fault is told anew
    _vanished = false;
    _vanishTold = false;
    writes = EveryValue(); // the changes held are in memory already: every value, once
    return true;
}

bool KeyValueStore::ReadyToWrite(std::vector<Change>& writes)
{
    // A file that is no longer at its path (its folder removed) would swallow every write.
    if (_vanished || (_db && !PathExists(_file))) return RemakeVanishedFile(writes);
    if (_db) return true;
    // Opened read-only: the folder is tried only when there is something to save.
    if (writes.empty() || !_writable()) return false;
    try {
        // The values in memory are the file's as read at start plus the run's changes, which the
        // held changes bring into the file.
        OpenForWriting();
    } catch (const std::exception& e) {
        // Still not writable after all (a race with the probe, or the file is locked): later.
        Log::Debug(fmt::format("the preferences file {} cannot be opened for writing yet ({})", _file.string(), e.what()));
        return false;
    }
    DataDirHealth::Recovered();
    Log::Info(fmt::format("the data folder {} can be written again; the preferences kept in memory are saved",
                          _file.parent_path().string()));
    return true;
}

// Applies a batch in one transaction. With a Save() in the batch that commit
// runs with synchronous=FULL, which syncs the WAL and so every commit before it.
void KeyValueStore::Commit(const std::vector<Change>& batch)
{
    bool sync = false;
    std::vector<Change> writes = std::move(_retry);
    _retry.clear();
    for (const Change& change : batch) {
        if (change.op == Change::Op::Sync) sync = true;
        else writes.push_back(change);
    }
    if (!ReadyToWrite(writes)) {
        _retry = HeldChanges(std::move(writes));
        return;
    }
    if (_full.load() != _fullApplied) {
        // max_page_count never goes below the file's present size: 1 caps it right there.
        sqlite3_exec(_db, _full.load() ? "PRAGMA max_page_count=1" : "PRAGMA max_page_count=4294967294", nullptr, nullptr, nullptr);
        _fullApplied = _full.load();
    }
    if (writes.empty()) {
        if (sync && _unsynced) {
            // Nothing new to commit, but earlier commits are not synced yet: a checkpoint syncs them.
            int rc = sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
            if (rc == SQLITE_OK) _unsynced = false;
            else Log::Write(DataDirHealth::FaultLevel(), fmt::format("could not sync the preferences file {}: {}", _file.string(), sqlite3_errmsg(_db)));
        }
        return;
    }

    if (sync) sqlite3_exec(_db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    bool ok = sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (std::size_t i = 0; ok && i < writes.size(); ++i) ok = Apply(writes[i]);
    ok = ok && sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (ok) {
        if (_failing) {
            DataDirHealth::Recovered();
            Log::Info(fmt::format("the preferences file {} is being written again; the values kept in memory are saved", _file.string()));
        }
        _failing = false;
        _unsynced = !sync;
        StorageSync::AfterWrite();
    } else {
        std::string reason = sqlite3_errmsg(_db);
        if (sqlite3_get_autocommit(_db) == 0) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        if (!_failing)
            Log::Write(DataDirHealth::FaultLevel(),
                       fmt::format("could not write the preferences file {} ({}); the game plays on, keeps the values in memory and "
                                   "writes them as soon as it can",
                                   _file.string(), reason));
        _failing = true;
        _retry = HeldChanges(std::move(writes));
    }
    if (sync) sqlite3_exec(_db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
}

// Keeps, of changes waiting for the file, only those a later one does not make moot, so that
// changes held for a long time (a read-only folder) stay as many as the keys they touch.
std::vector<KeyValueStore::Change> KeyValueStore::HeldChanges(std::vector<Change> changes)
{
    std::vector<Change> kept;
    std::unordered_map<std::string, std::size_t> lastOfKey;
    std::size_t start = 0;
    for (std::size_t i = 0; i < changes.size(); ++i)
        if (changes[i].op == Change::Op::DeleteAll) start = i; // everything before it is moot
    for (std::size_t i = start; i < changes.size(); ++i)
        if (changes[i].op != Change::Op::DeleteAll) lastOfKey[changes[i].key] = i;
    for (std::size_t i = start; i < changes.size(); ++i) {
        const Change& change = changes[i];
        if (change.op == Change::Op::DeleteAll || lastOfKey[change.key] == i) kept.push_back(std::move(changes[i]));
    }
    return kept;
}

bool KeyValueStore::Apply(const Change& change)
{
    switch (change.op) {
    case Change::Op::Set: {
        sqlite3_reset(_upsert);
        // SQLITE_STATIC means SQLite keeps the pointer without copying. The bytes belong to the
        // change, which outlives the step, and the bindings are cleared before returning.
        sqlite3_bind_text(_upsert, 1, change.key.data(), static_cast<int>(change.key.size()), SQLITE_STATIC);
        if (const auto* i = std::get_if<int32_t>(&change.value)) {
            // The kind names must match those OpenDatabase compares, or the row would be ignored
            // at the next start.
            sqlite3_bind_text(_upsert, 2, "int", -1, SQLITE_STATIC);
            sqlite3_bind_int64(_upsert, 3, *i);
        } else if (const auto* f = std::get_if<float>(&change.value)) {
            sqlite3_bind_text(_upsert, 2, "float", -1, SQLITE_STATIC);
            // Widening to double is exact, so the cast back on loading gives the same float.
            sqlite3_bind_double(_upsert, 3, static_cast<double>(*f));
        } else {
            const auto& s = std::get<std::string>(change.value);
            sqlite3_bind_text(_upsert, 2, "string", -1, SQLITE_STATIC);
            sqlite3_bind_text(_upsert, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
        bool ok = sqlite3_step(_upsert) == SQLITE_DONE;
        // Ends the statement's run before the COMMIT and readies it for the next change.
        sqlite3_reset(_upsert);
        sqlite3_clear_bindings(_upsert);
        return ok;
    }
    case Change::Op::Delete: {
        sqlite3_reset(_delete);
        sqlite3_bind_text(_delete, 1, change.key.data(), static_cast<int>(change.key.size()), SQLITE_STATIC);
        // Deleting a key that has no row also ends in SQLITE_DONE, so it counts as success.
        bool ok = sqlite3_step(_delete) == SQLITE_DONE;
        sqlite3_reset(_delete);
        sqlite3_clear_bindings(_delete);
        return ok;
    }
    case Change::Op::DeleteAll:
        return sqlite3_exec(_db, "DELETE FROM prefs", nullptr, nullptr, nullptr) == SQLITE_OK;
    case Change::Op::Sync:
        // Commit filters these markers out and acts on them itself, so there is nothing to
        // execute.
        return true;
    }
    return false;
}

} // namespace Engine
