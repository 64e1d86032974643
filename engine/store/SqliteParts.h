// SPDX-License-Identifier: MIT
// What the parts of the SQLite store share (internal to engine/store): the table of
// values and its kinds, owning handles, a few statement helpers, and how an SQLite
// error is sorted into a SaveFault.
#pragma once

#include <sqlite3.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/Preferences.h"
#include "engine/Records.h"
#include "engine/store/SaveStatus.h"

namespace engine::sqlite_parts {

inline constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value) WITHOUT ROWID";

// What the "kind" column says; a player reading the file with the sqlite3 tool sees these.
inline constexpr const char* kKindInt = "int";
inline constexpr const char* kKindFloat = "float";
inline constexpr const char* kKindBool = "bool";
inline constexpr const char* kKindString = "string";

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbPtr = std::unique_ptr<sqlite3, DbCloser>;

struct StmtFinalizer {
  void operator()(sqlite3_stmt* st) const { sqlite3_finalize(st); }
};
using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

// Why an SQLite error stops saving (an unexpected one is logged with SQLite's words).
[[nodiscard]] SaveFault faultFor(int rc);

int exec(sqlite3* db, const char* sql);
// Undoes the open transaction, if there is one.
void rollback(sqlite3* db);
// Runs a statement and hands back the first column of its first row.
int queryText(sqlite3* db, const char* sql, std::string* out);
// A double as the float the game keeps, infinite beyond a float's range.
[[nodiscard]] float toFloat(double d);
// Every row of "prefs" as the game sees it.
int readRows(sqlite3* db, PrefMap* out);
// Puts the file in write-ahead-log mode; false (and a log line) when it stays in another.
bool switchToWal(sqlite3* db);
// A statement kept for the store's life, and one run of it with what `bind` sets.
int prepareKept(sqlite3* db, sqlite3_stmt** st, const std::string& sql);
int runKept(sqlite3_stmt* st, const std::function<void(sqlite3_stmt*)>& bind);
// The local time as a name's suffix: 20261224-061500.
[[nodiscard]] std::string timestamp();

// Inside the event's transaction: what the event did to one record table (RecordTables.cpp).
int writeRecords(sqlite3* db, const TableChange& change, bool ready, sqlite3_stmt** insert, sqlite3_stmt** trim);

}  // namespace engine::sqlite_parts
