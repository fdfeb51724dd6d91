/*
 * Stores queued events in one SQLite table and returns them oldest first per service. The
 * constructor opens and checks the file, then creates the schema and prepares three statements; on
 * failure it moves the file aside and retries, or falls back to an in-memory database. The write
 * methods each run one transaction and roll it back on failure, so a batch is applied whole or not
 * at all. The prepared statements are shared between calls, so each use resets and rebinds them
 * first. The connection is opened without SQLite's own mutex, so calls must not overlap.
 */
#include "engine/net/OutboxStore.h"

#include <ctime>
#include <system_error>

#include <fmt/format.h>
#include <sqlite3.h>

#include "engine/DataDirHealth.h"
#include "engine/Log.h"

namespace Engine {

namespace {

// Runs on every open, and IF NOT EXISTS leaves an existing table as it is, so a column changed
// here does not reach files already made. The index on (service, seq) lets Oldest read one
// service's rows in order without a sort.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS outbox(seq INTEGER PRIMARY KEY AUTOINCREMENT, service TEXT NOT NULL, "
    "event_id TEXT NOT NULL, payload TEXT NOT NULL, added_ms INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS outbox_by_service ON outbox(service, seq);";

// Uses local time to the second; the stamp is 15 characters plus the terminator, which fits the
// buffer.
std::string CorruptName(const std::filesystem::path& file)
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return file.string() + ".corrupt-" + stamp;
}

// Checks that an opened file is a healthy outbox of ours (or empty).
bool Healthy(sqlite3* db, std::string& why)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr) != SQLITE_OK) {
        why = sqlite3_errmsg(db);
        return false;
    }
    int rc = sqlite3_step(stmt);
    // A sound database gives the single row "ok"; anything else, including the error text of a
    // failed step, becomes the reason. The text is copied because finalizing the statement frees
    // it.
    std::string verdict = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)) : sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    if (verdict != "ok") {
        why = verdict;
        return false;
    }
    // Another program's tables without ours mean this is not our file.
    if (sqlite3_prepare_v2(db, "SELECT group_concat(name) FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite%' AND name <> 'outbox'",
                           -1, &stmt, nullptr) != SQLITE_OK) {
        why = sqlite3_errmsg(db);
        return false;
    }
    std::string others;
    // group_concat over no tables still yields one row, holding NULL, so the column is tested
    // before it is read; `others` then stays empty and the file passes.
    if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0))
        others = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    if (!others.empty()) {
        why = "it holds other tables (" + others + ")";
        return false;
    }
    return true;
}

} // namespace

OutboxStore::OutboxStore(const std::filesystem::path& file)
{
    if (Open(file)) return;
    // Copied because a second Open may replace _lastError. The handle stays open until its error
    // code has been read; the low byte of an extended code is the primary one, so
    // SQLITE_IOERR_READ, 266, becomes 10, SQLITE_IOERR.
    std::string firstError = _lastError;
    // A lock held by another running copy of the game says nothing about the
    // file, so it must not get the file moved aside.
    int primary = _db ? (sqlite3_extended_errcode(_db) & 0xff) : SQLITE_OK;
    // Neither does a full disk, a read-only file or a failing device: the stored events stay put.
    bool locked = primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_FULL || primary == SQLITE_IOERR ||
                  primary == SQLITE_READONLY || primary == SQLITE_PERM;
    Close();
    std::error_code ec;
    if (!locked && std::filesystem::exists(file, ec)) {
        std::string aside = CorruptName(file);
        std::filesystem::rename(file, aside, ec);
        if (!ec) {
            // The -wal file can hold committed rows that are not yet in the main file, and SQLite
            // finds it by name. It moves along so that the set-aside copy keeps those rows and the
            // new file does not meet an old log.
            for (const char* suffix : {"-wal", "-shm"}) {
                std::error_code ignored;
                if (std::filesystem::exists(file.string() + suffix, ignored))
                    std::filesystem::rename(file.string() + suffix, aside + suffix, ignored);
            }
            Log::Warning(fmt::format("Outbox: {} could not be used ({}); it was moved to {} and a new one started",
                                     file.string(), firstError, aside));
            if (Open(file)) return;
            // Releases what the failed Open left behind before sqlite3_open below overwrites _db.
            Close();
        }
    }
    // Reached when the file has to stay where it is, is not there, could not be renamed, or its
    // replacement failed to open too.
    _inMemory = true;
    Log::Write(DataDirHealth::FaultLevel(LogLevel::Error),
               fmt::format("Outbox: cannot use {} ({}); analytics events are kept in memory only for this run",
                           file.string(), _lastError.empty() ? firstError : _lastError));
    if (sqlite3_open(":memory:", &_db) != SQLITE_OK || !Exec(kSchema) || !Prepare()) {
        // With the handles null, Insert returns false and Oldest and Counts return nothing, so
        // callers need no separate check for a missing store.
        Close();
        Log::Error("Outbox: not even an in-memory store could be made; analytics events are dropped");
    }
}

OutboxStore::~OutboxStore()
{
    Close();
}

// On failure _db and some statements may stay set, so that the caller can read the error code; it
// must call Close before opening again.
bool OutboxStore::Open(const std::filesystem::path& file)
{
    int rc = sqlite3_open_v2(file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and it carries the detailed
        // message; without one, only the code's general text is left.
        _lastError = _db ? sqlite3_errmsg(_db) : sqlite3_errstr(rc);
        return false;
    }
    // Set before the first query, so the health check also waits up to two seconds for another
    // connection's lock instead of failing at once.
    sqlite3_busy_timeout(_db, 2000);
    std::string why;
    if (!Healthy(_db, why)) {
        _lastError = why;
        return false;
    }
    // synchronous belongs to the connection, not the file, so it is set on each open. The schema
    // precedes Prepare because the statements compile only if the table exists.
    return Exec("PRAGMA journal_mode=WAL") && Exec("PRAGMA synchronous=FULL") && Exec(kSchema) && Prepare();
}

bool OutboxStore::Prepare()
{
    auto prepare = [this](const char* sql, sqlite3_stmt** stmt) {
        if (sqlite3_prepare_v2(_db, sql, -1, stmt, nullptr) == SQLITE_OK) return true;
        _lastError = sqlite3_errmsg(_db);
        return false;
    };
    return prepare("INSERT INTO outbox(service, event_id, payload, added_ms) VALUES(?, ?, ?, ?)", &_insert) &&
           prepare("SELECT seq, event_id, payload FROM outbox WHERE service = ? ORDER BY seq LIMIT ?", &_oldest) &&
           prepare("DELETE FROM outbox WHERE seq = ?", &_remove);
}

// Can be called repeatedly and after a half-finished Open, since finalizing null does nothing and
// each pointer is cleared. Statements go first: sqlite3_close_v2 keeps a connection alive until
// its last statement is finalized.
void OutboxStore::Close()
{
    for (sqlite3_stmt** stmt : {&_insert, &_oldest, &_remove}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (_db) sqlite3_close_v2(_db);
    _db = nullptr;
}

bool OutboxStore::Exec(const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(_db, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
    _lastError = error ? error : sqlite3_errmsg(_db);
    // The message was allocated by SQLite, so SQLite must free it, and only after the copy above.
    sqlite3_free(error);
    return false;
}

bool OutboxStore::Insert(const std::vector<NewRow>& rows)
{
    if (!_insert) {
        _lastError = "no store";
        return false;
    }
    if (rows.empty()) return true;
    // Takes the write lock at the start, so a lock conflict shows up here and not halfway through
    // the rows.
    if (!Exec("BEGIN IMMEDIATE")) return false;
    for (const NewRow& row : rows) {
        sqlite3_reset(_insert);
        // SQLITE_STATIC makes SQLite read the row's own memory without copying; `rows` outlives
        // the step, and the next use binds anew before stepping.
        sqlite3_bind_text(_insert, 1, row.service.data(), static_cast<int>(row.service.size()), SQLITE_STATIC);
        sqlite3_bind_text(_insert, 2, row.eventId.data(), static_cast<int>(row.eventId.size()), SQLITE_STATIC);
        sqlite3_bind_text(_insert, 3, row.payload.data(), static_cast<int>(row.payload.size()), SQLITE_STATIC);
        sqlite3_bind_int64(_insert, 4, row.addedMs);
        if (sqlite3_step(_insert) != SQLITE_DONE) {
            _lastError = sqlite3_errmsg(_db);
            sqlite3_reset(_insert);
            Exec("ROLLBACK");
            return false;
        }
    }
    sqlite3_reset(_insert);
    if (!Exec("COMMIT")) {
        // A failing ROLLBACK would overwrite _lastError, so the reason for the failed COMMIT is
        // kept across it. The rollback ends a transaction that COMMIT left open, which would make
        // the next BEGIN fail.
        std::string error = _lastError;
        Exec("ROLLBACK");
        _lastError = error;
        return false;
    }
    return true;
}

std::vector<OutboxStore::Row> OutboxStore::Oldest(const std::string& service, std::size_t limit)
{
    std::vector<Row> rows;
    if (!_oldest) return rows;
    sqlite3_reset(_oldest);
    sqlite3_bind_text(_oldest, 1, service.data(), static_cast<int>(service.size()), SQLITE_STATIC);
    sqlite3_bind_int64(_oldest, 2, static_cast<sqlite3_int64>(limit));
    int rc;
    // An error partway keeps the rows read so far, still the oldest ones in order, and records the
    // reason in _lastError.
    while ((rc = sqlite3_step(_oldest)) == SQLITE_ROW) {
        Row row;
        row.seq = sqlite3_column_int64(_oldest, 0);
        auto text = [this](int column) {
            // The column pointer lasts only until the next step, hence the copy; taking the byte
            // count keeps text with embedded zero bytes whole.
            const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(_oldest, column));
            return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(_oldest, column))) : std::string();
        };
        row.eventId = text(1);
        row.payload = text(2);
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) _lastError = sqlite3_errmsg(_db);
    sqlite3_reset(_oldest);
    return rows;
}

std::optional<std::size_t> OutboxStore::Remove(const std::vector<int64_t>& seqs)
{
    // Zero removed is a success, distinct from the nullopt of a failed transaction.
    if (seqs.empty()) return 0;
    if (!_remove || !Exec("BEGIN IMMEDIATE")) return std::nullopt;
    std::size_t removed = 0;
    for (int64_t seq : seqs) {
        sqlite3_reset(_remove);
        sqlite3_bind_int64(_remove, 1, seq);
        if (sqlite3_step(_remove) != SQLITE_DONE) {
            _lastError = sqlite3_errmsg(_db);
            sqlite3_reset(_remove);
            Exec("ROLLBACK");
            return std::nullopt;
        }
        // Adds 1 for a row that existed and 0 for one already gone: seqs 4, 5 and 9 with 5 missing
        // give 2.
        removed += static_cast<std::size_t>(sqlite3_changes(_db));
    }
    sqlite3_reset(_remove);
    if (!Exec("COMMIT")) {
        Exec("ROLLBACK");
        return std::nullopt;
    }
    return removed;
}

std::map<std::string, std::size_t> OutboxStore::RemoveOldest(std::size_t count)
{
    std::map<std::string, std::size_t> removed;
    if (!_db || count == 0) return removed;
    std::string limit = std::to_string(count);
    std::string countSql = "SELECT service, COUNT(*) FROM (SELECT service FROM outbox ORDER BY seq LIMIT " + limit + ") GROUP BY service";
    std::string deleteSql = "DELETE FROM outbox WHERE seq IN (SELECT seq FROM outbox ORDER BY seq LIMIT " + limit + ")";
    // Counting and deleting share one transaction and the same order, so both pick the same rows.
    // With seqs 1 to 4 belonging to a, b, a, b and a count of 3, the result is a: 2, b: 1, and row
    // 4 stays.
    if (!Exec("BEGIN IMMEDIATE")) return removed;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(_db, countSql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW)
            removed[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] = static_cast<std::size_t>(sqlite3_column_int64(stmt, 1));
    }
    sqlite3_finalize(stmt);
    if (!Exec(deleteSql.c_str()) || !Exec("COMMIT")) {
        Exec("ROLLBACK");
        // The rows are still stored, so no removal may be reported.
        removed.clear();
    }
    return removed;
}

// A service without rows has no entry; the map is also empty when the query cannot be prepared.
std::map<std::string, std::size_t> OutboxStore::Counts()
{
    std::map<std::string, std::size_t> counts;
    if (!_db) return counts;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(_db, "SELECT service, COUNT(*) FROM outbox GROUP BY service", -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW)
            counts[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] = static_cast<std::size_t>(sqlite3_column_int64(stmt, 1));
    } else {
        _lastError = sqlite3_errmsg(_db);
    }
    sqlite3_finalize(stmt);
    return counts;
}

} // namespace Engine
