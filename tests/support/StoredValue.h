#pragma once
// Reads one value of a data folder's preference store straight from the file, as the sqlite3
// tool would, for tests that run the executable and look at what it left behind.
#include <filesystem>
#include <string>

#include <sqlite3.h>

namespace TestSupport {

inline std::string StoredValue(const std::filesystem::path& db, const std::string& key, std::string absent = "") {
    sqlite3* handle = nullptr;
    std::string value = std::move(absent);
    if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(handle, "SELECT value FROM prefs WHERE key = ?", -1, &stmt, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(stmt) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(handle);
    return value;
}

} // namespace TestSupport
