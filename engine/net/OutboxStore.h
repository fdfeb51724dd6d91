#pragma once
// ---------------------------------------------------------------------------
// OutboxStore: the outbox's SQLite file (analytics.db), used by the sender
// thread only.
//
// One table, outbox(seq INTEGER PRIMARY KEY AUTOINCREMENT, service, event_id,
// payload, added_ms): seq never repeats, even after the newest row is gone, so
// it is the order in which each service's events must be sent, across runs.
// The file is in WAL mode with synchronous=FULL: once Insert returns true the
// rows are on the disk and survive a killed process or a power cut; a crash
// at any moment leaves the last committed state.
//
// A file that cannot serve (not a database, damaged, another program's) is
// moved aside as "<name>.corrupt-YYYYMMDD-HHMMSS" with one warning and a fresh
// file is made; if not even that works the store keeps its rows in memory for
// this run and says so once.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

class OutboxStore {
public:
    struct NewRow {
        std::string service;
        std::string eventId;
        std::string payload;
        int64_t addedMs = 0; // wall-clock time of the append
    };
    struct Row {
        int64_t seq = 0;
        std::string eventId;
        std::string payload;
    };

    explicit OutboxStore(const std::filesystem::path& file);
    ~OutboxStore();
    OutboxStore(const OutboxStore&) = delete;
    OutboxStore& operator=(const OutboxStore&) = delete;

    // All rows in one transaction; false (and nothing written) on failure, see LastError.
    bool Insert(const std::vector<NewRow>& rows);
    // The service's oldest rows, oldest first.
    std::vector<Row> Oldest(const std::string& service, std::size_t limit);
    // Removes rows by seq in one transaction; how many were there, nullopt when it failed.
    std::optional<std::size_t> Remove(const std::vector<int64_t>& seqs);
    // Removes the `count` oldest rows of all services; returns how many per service.
    std::map<std::string, std::size_t> RemoveOldest(std::size_t count);
    std::map<std::string, std::size_t> Counts();

    bool InMemory() const { return _inMemory; }
    const std::string& LastError() const { return _lastError; }

private:
    bool Open(const std::filesystem::path& file);
    bool Prepare();
    void Close();
    bool Exec(const char* sql);

    sqlite3* _db = nullptr;
    sqlite3_stmt* _insert = nullptr;
    sqlite3_stmt* _oldest = nullptr;
    sqlite3_stmt* _remove = nullptr;
    bool _inMemory = false;
    std::string _lastError;
};

} // namespace Engine
