// Camera database fixtures for the tests: a seeded file made by the project's script
// (ZQ_CONFIG_DB_SCRIPT), plain SQL on it, and its table read back as text.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace camdb_test {

using Table = std::vector<std::vector<std::string>>;

// A seeded database at path (replacing what is there).
inline void MakeSeededDb(const std::string& path) {
    const std::string cmd =
        std::string("bash '") + ZQ_CONFIG_DB_SCRIPT + "' --force '" + path + "' >/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
}

inline void ExecSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// Every cell of `config` as text (NULL as "NULL"), rows in table order.
inline Table ReadConfigRows(const std::string& path) {
    Table out;
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM config", -1, &st, nullptr);
    while (st && sqlite3_step(st) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            const unsigned char* t = sqlite3_column_text(st, c);
            row.push_back(t ? reinterpret_cast<const char*>(t) : "NULL");
        }
        out.push_back(row);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

}  // namespace camdb_test
