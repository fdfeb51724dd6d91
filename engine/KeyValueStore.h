#pragma once
// ---------------------------------------------------------------------------
// KeyValueStore: the player's preferences and small records, kept in one
// SQLite file.
//
// Each key holds one int32, float or text value; the file has one table,
// prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value), with kind 'int',
// 'float' or 'string' and the value stored as INTEGER, REAL or TEXT, so the
// file can be read and fixed with the sqlite3 tool.
//
// Reads come from a map loaded when the store opens, so asking for a value
// never touches the disk. Writes change the map at once and are queued for
// one background writer thread that applies them to the file in transactions
// (WAL journal: a crash at any moment leaves the last committed state, never
// an unreadable file). Save() is the one call that waits on the disk: when it
// returns, every earlier write is committed and synced.
//
// A file that cannot be used (not a database, damaged, unreadable, or some
// other program's table) is never deleted: it is renamed to
// "<name>.corrupt-YYYYMMDD-HHMMSS", one warning says so, and the store starts
// empty. A file that another process holds locked is not damaged; that case
// throws instead of moving the other process's file away.
//
// The folder may fail under the store while the game runs; the game plays on
// with every value in memory and the store writes them as soon as it can,
// trying again about once a second while changes wait:
// - a write that fails (a full disk) is told once; the changes are kept and
//   written when a write succeeds again;
// - a store opened ReadOnly (its folder could not be written at start), or
//   one whose file cannot be written when it opens (a full disk, a read-only
//   file), reads what is stored, keeps the run's changes and writes them into
//   the file once it can; such a file is never moved aside;
// - a file that vanished (its folder removed) is made again, the folder too
//   (mode 0700), and every value is written into it anew; one warning says so.
// Faults are told through DataDirHealth, so one spell of them is one line.
//
// Like the typed player-prefs stores games are used to, asking for a key
// under another kind than it was stored with gives the default. All calls are
// safe from any thread.
// ---------------------------------------------------------------------------
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

class KeyValueStore {
public:
    // ReadOnly is for a folder that cannot be written: the values are read, changes are kept in
    // memory, and the file is neither written, moved nor created until the folder can be written.
    enum class Access { ReadWrite, ReadOnly };
    // Tells a store that could not write at start whether its folder can be written now; by
    // default it asks the file system (DataDirWriteProblem). Tests give their own.
    using WritableProbe = std::function<bool()>;

    // Opens or creates the file; a damaged one is moved aside (see above).
    // Throws std::runtime_error only when not even a fresh file can be made.
    explicit KeyValueStore(std::filesystem::path file, Access access = Access::ReadWrite, WritableProbe writable = {});
    // Saves, then stops the writer thread.
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    void SetInt(const std::string& key, int32_t value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, std::string value);

    // Each returns the default when the key is absent or holds another kind.
    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;

    // True for a key of any kind.
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Blocks until every earlier write is committed and synced to the disk.
    void Save();
    // Asks the writer to commit and sync every earlier write, without waiting:
    // for callers on the frame thread that want the disk to follow soon.
    void SaveAsync();

    const std::filesystem::path& File() const { return _file; }

    // Caps the file at its present size, as a full disk would (SQLite's max_page_count),
    // or lifts the cap (false). A seam for tests of a full disk.
    void SetFull(bool full);

private:
    using Value = std::variant<int32_t, float, std::string>;
    struct Change {
        enum class Op { Set, Delete, DeleteAll, Sync };
        Op op;
        std::string key;
        Value value;
        uint64_t sequence = 0;
    };

    void Set(const std::string& key, Value value);
    // The value under `key` if it is there and of kind T, else the default.
    template <class T>
    T Get(const std::string& key, const T& defaultValue) const;
    void Enqueue(Change change); // caller holds _mutex
    void WriterLoop();
    void Commit(const std::vector<Change>& batch);
    bool Apply(const Change& change);

    // Writer thread (and the constructor): opening, preparing and closing the file.
    std::unordered_map<std::string, Value> OpenForWriting();
    void ReadWithoutWriting();
    void CloseDatabase();
    // Makes the file ready for `writes`: a read-only folder that became writable is opened,
    // a vanished file is made again (then `writes` becomes every value). False: not yet.
    bool ReadyToWrite(std::vector<Change>& writes);
    bool RemakeVanishedFile(std::vector<Change>& writes);
    std::vector<Change> EveryValue() const;
    static std::vector<Change> HeldChanges(std::vector<Change> changes);

    std::filesystem::path _file;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;

    mutable std::mutex _mutex;            // guards the map and the queue together, so both see one order
    std::unordered_map<std::string, Value> _values;
    std::vector<Change> _queue;
    uint64_t _enqueued = 0;                // sequence number of the last queued change
    uint64_t _done = 0;                    // sequence number of the last change the writer finished
    bool _stop = false;
    std::condition_variable _wake;         // tells the writer there is work
    std::condition_variable _finished;     // tells Save() the writer moved on

    WritableProbe _writable;               // for a store opened ReadOnly
    std::atomic<bool> _full{false};        // SetFull's wish, applied by the writer

    // Writer thread only.
    std::vector<Change> _retry;            // changes not yet in the file, tried again with the next batch
    bool _unsynced = false;                // commits since the last sync that a power loss could undo
    bool _failing = false;                 // the last commit failed (so the error is logged once)
    bool _vanished = false;                // the file was found gone and is not made again yet
    bool _vanishTold = false;              // ... and that has been said
    bool _fullApplied = false;             // the connection's page cap is SetFull's

    std::thread _writer;                   // last, so it starts after everything it uses
};

} // namespace Engine
