#include "engine/KeyValueStore.h"

#include <cctype>
#include <cmath>
#include <ctime>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <utility>

#include <fmt/format.h>
#include <sqlite3.h>

#include "engine/Log.h"

namespace Engine {

namespace {

constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)";

// The file exists but cannot serve as our store; the caller moves it aside.
struct UnusableFile : std::runtime_error {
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
    throw UnusableFile(reason);
}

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
    if (sqlite3_db_readonly(db, "main") == 1) throw UnusableFile("it cannot be written");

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
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(target, ec)); ++n)
        target = WithSuffix(file, fmt::format(".corrupt-{}-{}", Timestamp(), n));
    std::filesystem::rename(file, target, ec);
    if (ec)
        throw std::runtime_error(fmt::format("the preferences file {} cannot be used and cannot be moved aside: {}", file.string(), ec.message()));
    for (std::string_view suffix : {"-wal", "-shm", "-journal"}) {
        std::filesystem::path side = WithSuffix(file, suffix);
        if (!std::filesystem::exists(std::filesystem::symlink_status(side, ec))) continue;
        std::filesystem::rename(side, WithSuffix(target, suffix), ec);
        if (ec)
            throw std::runtime_error(fmt::format("cannot move {} aside: {}", side.string(), ec.message()));
    }
    return target;
}

} // namespace

KeyValueStore::KeyValueStore(std::filesystem::path file, Access access) : _file(std::move(file))
{
    std::error_code ec;
    bool existed = std::filesystem::exists(std::filesystem::symlink_status(_file, ec));
    OpenedStore opened;
    if (access == Access::ReadOnly) {
        // The folder cannot be written: the values are read if they can be, every change stays in
        // memory for this run, and the file is neither written, moved nor made.
        if (existed) {
            try {
                opened = OpenDatabase(_file, true);
            } catch (const std::exception& e) {
                Log::Warning(fmt::format("the preferences file {} cannot be read ({}); this run starts with empty preferences and leaves the file as it is",
                                         _file.string(), e.what()));
            }
        }
        _values = std::move(opened.values);
        _writer = std::thread([this] { WriterLoop(); });
        return;
    }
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
    _values = std::move(opened.values);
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
        sqlite3_finalize(_upsert);
        sqlite3_finalize(_delete);
        sqlite3_close_v2(_db);
        throw std::runtime_error(fmt::format("cannot prepare the preferences file {}: {}", _file.string(), reason));
    }
    _writer = std::thread([this] { WriterLoop(); });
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
    sqlite3_finalize(_upsert);
    sqlite3_finalize(_delete);
    sqlite3_close_v2(_db); // the last connection folds the WAL back into the file
}

void KeyValueStore::SetInt(const std::string& key, int32_t value) { Set(key, value); }
void KeyValueStore::SetFloat(const std::string& key, float value) { Set(key, value); }
void KeyValueStore::SetString(const std::string& key, std::string value) { Set(key, std::move(value)); }

void KeyValueStore::Set(const std::string& key, Value value)
{
    std::lock_guard lock(_mutex);
    _values[key] = value;
    Enqueue(Change{Change::Op::Set, key, std::move(value)});
}

int32_t KeyValueStore::GetInt(const std::string& key, int32_t defaultValue) const
{
    std::lock_guard lock(_mutex);
    auto found = _values.find(key);
    if (found == _values.end()) return defaultValue;
    const auto* value = std::get_if<int32_t>(&found->second);
    return value ? *value : defaultValue;
}

float KeyValueStore::GetFloat(const std::string& key, float defaultValue) const
{
    std::lock_guard lock(_mutex);
    auto found = _values.find(key);
    if (found == _values.end()) return defaultValue;
    const auto* value = std::get_if<float>(&found->second);
    return value ? *value : defaultValue;
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& defaultValue) const
{
    std::lock_guard lock(_mutex);
    auto found = _values.find(key);
    if (found == _values.end()) return defaultValue;
    const auto* value = std::get_if<std::string>(&found->second);
    return value ? *value : defaultValue;
}

bool KeyValueStore::HasKey(const std::string& key) const
{
    std::lock_guard lock(_mutex);
    return _values.contains(key);
}

void KeyValueStore::DeleteKey(const std::string& key)
{
    std::lock_guard lock(_mutex);
    _values.erase(key);
    Enqueue(Change{Change::Op::Delete, key, {}});
}

void KeyValueStore::DeleteAll()
{
    std::lock_guard lock(_mutex);
    _values.clear();
    Enqueue(Change{Change::Op::DeleteAll, {}, {}});
}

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
    change.sequence = ++_enqueued;
    _queue.push_back(std::move(change));
    _wake.notify_one();
}

void KeyValueStore::WriterLoop()
{
    std::unique_lock lock(_mutex);
    while (true) {
        _wake.wait(lock, [&] { return _stop || !_queue.empty(); });
        if (_queue.empty()) return; // stopping, and nothing is left to write
        std::vector<Change> batch;
        batch.swap(_queue);
        lock.unlock();
        Commit(batch);
        lock.lock();
        _done = batch.back().sequence;
        _finished.notify_all();
    }
}

// Applies a batch in one transaction. With a Save() in the batch that commit
// runs with synchronous=FULL, which syncs the WAL and so every commit before it.
void KeyValueStore::Commit(const std::vector<Change>& batch)
{
    if (!_db) return; // read-only: the changes live in the map only
    bool sync = false;
    std::vector<Change> writes = std::move(_retry);
    _retry.clear();
    for (const Change& change : batch) {
        if (change.op == Change::Op::Sync) sync = true;
        else writes.push_back(change);
    }
    if (writes.empty()) {
        if (sync && _unsynced) {
            // Nothing new to commit, but earlier commits are not synced yet: a checkpoint syncs them.
            int rc = sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
            if (rc == SQLITE_OK) _unsynced = false;
            else Log::Warning(fmt::format("could not sync the preferences file {}: {}", _file.string(), sqlite3_errmsg(_db)));
        }
        return;
    }

    if (sync) sqlite3_exec(_db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    bool ok = sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (std::size_t i = 0; ok && i < writes.size(); ++i) ok = Apply(writes[i]);
    ok = ok && sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (ok) {
        if (_failing) Log::Info(fmt::format("the preferences file {} is being written again", _file.string()));
        _failing = false;
        _unsynced = !sync;
    } else {
        std::string reason = sqlite3_errmsg(_db);
        if (sqlite3_get_autocommit(_db) == 0) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        if (!_failing)
            Log::Error(fmt::format("could not write the preferences file {} ({}); the values are kept and written with the next change",
                                   _file.string(), reason));
        _failing = true;
        _retry = std::move(writes);
    }
    if (sync) sqlite3_exec(_db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
}

bool KeyValueStore::Apply(const Change& change)
{
    switch (change.op) {
    case Change::Op::Set: {
        sqlite3_reset(_upsert);
        sqlite3_bind_text(_upsert, 1, change.key.data(), static_cast<int>(change.key.size()), SQLITE_STATIC);
        if (const auto* i = std::get_if<int32_t>(&change.value)) {
            sqlite3_bind_text(_upsert, 2, "int", -1, SQLITE_STATIC);
            sqlite3_bind_int64(_upsert, 3, *i);
        } else if (const auto* f = std::get_if<float>(&change.value)) {
            sqlite3_bind_text(_upsert, 2, "float", -1, SQLITE_STATIC);
            sqlite3_bind_double(_upsert, 3, static_cast<double>(*f));
        } else {
            const auto& s = std::get<std::string>(change.value);
            sqlite3_bind_text(_upsert, 2, "string", -1, SQLITE_STATIC);
            sqlite3_bind_text(_upsert, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
        bool ok = sqlite3_step(_upsert) == SQLITE_DONE;
        sqlite3_reset(_upsert);
        sqlite3_clear_bindings(_upsert);
        return ok;
    }
    case Change::Op::Delete: {
        sqlite3_reset(_delete);
        sqlite3_bind_text(_delete, 1, change.key.data(), static_cast<int>(change.key.size()), SQLITE_STATIC);
        bool ok = sqlite3_step(_delete) == SQLITE_DONE;
        sqlite3_reset(_delete);
        sqlite3_clear_bindings(_delete);
        return ok;
    }
    case Change::Op::DeleteAll:
        return sqlite3_exec(_db, "DELETE FROM prefs", nullptr, nullptr, nullptr) == SQLITE_OK;
    case Change::Op::Sync:
        return true;
    }
    return false;
}

} // namespace Engine
