// SPDX-License-Identifier: MIT
#include "engine/store/SqliteParts.h"

#include <cfloat>
#include <cmath>
#include <utility>

#include "engine/Log.h"
#include "engine/Saturate.h"
#include "engine/WallClock.h"

namespace engine::sqlite_parts {
namespace {

// Turns what SQLite hands back into the store's own terms: result codes become a SaveFault, and
// the rows of "prefs" become a PrefMap. readRows runs the statement below and passes rows through
// rowValue, which settles a value's type and brings numbers into the game's range. The statement
// helpers return SQLite's code for the caller to sort. No state is kept here: the connection and
// any kept statement belong to the caller.
constexpr const char* kSelectAll = "SELECT key, kind, value FROM prefs";

// One row as the game sees it. A hand-edited row with an unknown kind is taken by
// the type SQLite holds it in; a NULL there means no value.
bool rowValue(sqlite3_stmt* st, PrefValue* value) {
  const auto* kindText = sqlite3_column_text(st, 1);
  const std::string kind = (kindText != nullptr) ? reinterpret_cast<const char*>(kindText) : "";
  // Asked before text() can run: once sqlite3_column_text has converted a value, the type reported
  // for it is undefined.
  const int storage = sqlite3_column_type(st, 2);
  auto text = [st] {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
    return (p != nullptr) ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(st, 2))) : std::string();
  };
  // A known kind wins over the stored type, so a NULL marked "int" reads as 0 and is not skipped.
  if (kind == kKindInt) {
    *value = saturate(sqlite3_column_int64(st, 2));
  } else if (kind == kKindFloat) {
    *value = toFloat(sqlite3_column_double(st, 2));
  } else if (kind == kKindBool) {
    *value = sqlite3_column_int64(st, 2) != 0;
  } else if (kind == kKindString) {
    *value = text();
  } else if (storage == SQLITE_INTEGER) {
    *value = saturate(sqlite3_column_int64(st, 2));
  } else if (storage == SQLITE_FLOAT) {
    *value = toFloat(sqlite3_column_double(st, 2));
  } else if (storage == SQLITE_NULL) {
    return false;
  } else {
    *value = text();
  }
  return true;
}

}  // namespace

SaveFault faultFor(int rc) {
  switch (rc & 0xff) {
    case SQLITE_FULL:
      return SaveFault::DiskFull;
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return SaveFault::ReadOnly;
    case SQLITE_IOERR:
      // Needs the whole code: SQLITE_IOERR_NOMEM (3082) and SQLITE_IOERR_WRITE (778) both become
      // 10 under the mask above.
      return (rc == SQLITE_IOERR_NOMEM) ? SaveFault::NoMemory : SaveFault::IoError;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return SaveFault::InUse;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return SaveFault::Damaged;
    case SQLITE_NOMEM:
      return SaveFault::NoMemory;
    default:
      log("preferences: unexpected SQLite error: %s", sqlite3_errstr(rc));
      return SaveFault::Unexpected;
  }
}

int exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

void rollback(sqlite3* db) {
  // SQLite may already have rolled back by itself after an error such as SQLITE_FULL, and a second
  // ROLLBACK would fail.
  if (sqlite3_get_autocommit(db) == 0) exec(db, "ROLLBACK");
}

// Runs a statement and hands back the first column of its first row.
int queryText(sqlite3* db, const char* sql, std::string* out) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  StmtPtr st(raw);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(st.get());
  if (rc == SQLITE_ROW) {
    const auto* text = sqlite3_column_text(st.get(), 0);
    if (out != nullptr) *out = (text != nullptr) ? reinterpret_cast<const char*>(text) : "";
    return SQLITE_OK;
  }
  // No row still counts as success; readLayout tells from the empty text that "prefs" does not
  // exist.
  if (out != nullptr) out->clear();
  return (rc == SQLITE_DONE) ? SQLITE_OK : rc;
}

float toFloat(double d) {
  // Casting a finite double beyond a float's range is undefined in C++, so 1e39 is turned into
  // infinity first.
  if (std::isfinite(d) && std::fabs(d) > FLT_MAX) return d > 0 ? HUGE_VALF : -HUGE_VALF;
  return static_cast<float>(d);
}

int readRows(sqlite3* db, PrefMap* out) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, kSelectAll, -1, &raw, nullptr);
  StmtPtr st(raw);
  if (rc != SQLITE_OK) return rc;
  // Filled apart from *out, so a read that breaks off midway leaves the caller's map as it was.
  PrefMap rows;
  while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
    if (key == nullptr) continue;
    PrefValue value;
    if (!rowValue(st.get(), &value)) continue;
    rows.insert_or_assign(std::string(key, static_cast<size_t>(sqlite3_column_bytes(st.get(), 0))), std::move(value));
  }
  if (rc != SQLITE_DONE) return rc;
  *out = std::move(rows);
  return SQLITE_OK;
}

bool switchToWal(sqlite3* db) {
  std::string mode;
  const int rc = queryText(db, "PRAGMA journal_mode = WAL", &mode);
  if (rc != SQLITE_OK) {
    log("preferences: cannot switch to WAL: %s", sqlite3_errstr(rc));
    return false;
  }
  // SQLite can answer SQLITE_OK and stay in the old mode, so the mode it names decides.
  if (mode != "wal") log("preferences: journal mode is %s, not wal", mode.c_str());
  return mode == "wal";
}

int runKept(sqlite3_stmt* st, const std::function<void(sqlite3_stmt*)>& bind) {
  if (bind) bind(st);
  const int rc = sqlite3_step(st);
  // Until it is reset, a stepped statement cannot be bound again; clearing keeps old values out of
  // the next run.
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);
  return (rc == SQLITE_DONE || rc == SQLITE_ROW) ? SQLITE_OK : rc;
}

int prepareKept(sqlite3* db, sqlite3_stmt** st, const std::string& sql) {
  return sqlite3_prepare_v3(db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, st, nullptr);
}

std::string timestamp() { return stampText(localNow()); }

}  // namespace engine::sqlite_parts
