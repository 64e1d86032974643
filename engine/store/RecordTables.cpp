// SPDX-License-Identifier: MIT
#include <sqlite3.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "engine/Log.h"
#include "engine/Saturate.h"
#include "engine/store/SqliteParts.h"
#include "engine/store/SqliteStore.h"

namespace engine {
namespace {

using namespace sqlite_parts;

std::string quoted(const char* identifier) {
  std::string out = "\"";
  for (const char* p = identifier; *p != '\0'; ++p) {
    if (*p == '"') out += '"';
    out += *p;
  }
  return out + "\"";
}

std::string createTableSql(const TableSpec& spec) {
  std::string sql = "CREATE TABLE IF NOT EXISTS " + quoted(spec.name) + " (seq INTEGER PRIMARY KEY";
  for (const Column& c : spec.columns) {
    sql += ", " + quoted(c.name) + (c.type == ColumnType::Int ? " INTEGER NOT NULL" : " TEXT NOT NULL");
  }
  return sql + ")";
}

std::string columnList(const TableSpec& spec) {
  std::string list;
  for (const Column& c : spec.columns) list += ", " + quoted(c.name);
  return list;
}

// Whether the table keeps its rows by rowid: a WITHOUT ROWID table refuses the game's
// rows, whose key is left for the table to give.
bool hasRowid(sqlite3* db, const char* name) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT wr FROM pragma_table_list WHERE name = ?1 COLLATE NOCASE AND schema = 'main'", -1,
                         &raw, nullptr) != SQLITE_OK) {
    return true;  // an older SQLite cannot tell; a refused row is caught at the commit
  }
  StmtPtr st(raw);
  sqlite3_bind_text(st.get(), 1, name, -1, SQLITE_STATIC);
  return sqlite3_step(st.get()) != SQLITE_ROW || sqlite3_column_int(st.get(), 0) == 0;
}

// Whether the file's table has every column the game writes and takes its rows; other
// columns are kept, as long as a row can leave them out.
bool tableFits(sqlite3* db, const TableSpec& spec, std::string* type) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT type FROM sqlite_schema WHERE name = ?1 COLLATE NOCASE", -1, &raw, nullptr) !=
      SQLITE_OK) {
    return false;
  }
  StmtPtr st(raw);
  sqlite3_bind_text(st.get(), 1, spec.name, -1, SQLITE_STATIC);
  type->clear();
  if (sqlite3_step(st.get()) == SQLITE_ROW) {
    const auto* t = sqlite3_column_text(st.get(), 0);
    if (t != nullptr) *type = reinterpret_cast<const char*>(t);
  }
  if (*type != "table") return false;
  raw = nullptr;
  if (!hasRowid(db, spec.name)) return false;
  if (sqlite3_prepare_v2(db, "SELECT name, pk, type, \"notnull\", dflt_value IS NOT NULL FROM pragma_table_info(?1)",
                         -1, &raw, nullptr) != SQLITE_OK) {
    return false;
  }
  StmtPtr info(raw);
  sqlite3_bind_text(info.get(), 1, spec.name, -1, SQLITE_STATIC);
  size_t found = 0;
  bool seqKey = false;
  bool othersOptional = true;
  while (sqlite3_step(info.get()) == SQLITE_ROW) {
    const auto* n = reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 0));
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 2));
    if (n == nullptr) continue;
    if (sqlite3_stricmp(n, "seq") == 0) {
      seqKey = sqlite3_column_int(info.get(), 1) == 1 && t != nullptr && sqlite3_stricmp(t, "INTEGER") == 0;
      continue;
    }
    bool ours = false;
    for (const Column& c : spec.columns) {
      if (sqlite3_stricmp(n, c.name) == 0) ours = true;
    }
    if (ours) {
      ++found;
    } else if (sqlite3_column_int(info.get(), 3) != 0 && sqlite3_column_int(info.get(), 4) == 0) {
      othersOptional = false;  // a column every row must fill, which the game knows nothing of
    }
  }
  return seqKey && othersOptional && found == spec.columns.size();
}

// A table of that name the game cannot use (hand-made, other columns) is renamed out
// of the way, never dropped; anything else of that name (a view, an index) holds no rows.
// What was done, for the player; nothing when nothing could be changed.
std::optional<StoreNotice> moveTableAside(sqlite3* db, const TableSpec& spec, const std::string& type) {
  if (exec(db, "BEGIN IMMEDIATE") != SQLITE_OK) return std::nullopt;
  int rc = SQLITE_OK;
  StoreNotice told;
  told.table = spec.name;
  if (type == "table") {
    told.kind = StoreNotice::Kind::TableRenamed;
    told.aside = std::string(spec.name) + "_damaged_" + timestamp();
    rc = exec(db, ("ALTER TABLE " + quoted(spec.name) + " RENAME TO " + quoted(told.aside.c_str())).c_str());
    log("preferences: the table %s did not fit; renamed to %s", spec.name, told.aside.c_str());
  } else {
    const char* kind = type == "view" ? "VIEW " : type == "index" ? "INDEX " : "TRIGGER ";
    told.kind = type == "view"    ? StoreNotice::Kind::ViewRemoved
                : type == "index" ? StoreNotice::Kind::IndexRemoved
                                  : StoreNotice::Kind::TriggerRemoved;
    rc = exec(db, ("DROP " + std::string(kind) + quoted(spec.name)).c_str());
    log("preferences: a %s named %s was in the way; removed", type.c_str(), spec.name);
  }
  if (rc == SQLITE_OK) rc = exec(db, "COMMIT");
  if (rc != SQLITE_OK) {
    rollback(db);
    return std::nullopt;
  }
  return told;
}

PrefValue columnValue(sqlite3_stmt* st, int col) {
  switch (sqlite3_column_type(st, col)) {
    case SQLITE_INTEGER:
      return saturate(sqlite3_column_int64(st, col));
    case SQLITE_FLOAT:
      return toFloat(sqlite3_column_double(st, col));
    case SQLITE_NULL:
      return std::string();
    default: {
      const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
      return (p != nullptr) ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(st, col))) : std::string();
    }
  }
}

// Unbounded tables are read up to this many rows, newest first, so a table grown by
// hand cannot stall the start.
constexpr int kMaxRowsRead = 100000;

}  // namespace

namespace sqlite_parts {

// Inside the event's transaction: make the table if needed, clear it, add the rows
// and drop what a bounded table no longer keeps.
// A table known to be there and numbered sanely (ready) skips those checks.
// The insert and the trim are made at the table's first write and kept in *insert and *trim.
int writeRecords(sqlite3* db, const TableChange& change, bool ready, sqlite3_stmt** insert, sqlite3_stmt** trim) {
  const TableSpec& spec = *change.spec;
  int rc = SQLITE_OK;
  if (!ready) rc = exec(db, createTableSql(spec).c_str());
  if (rc != SQLITE_OK) return rc;
  const std::string name = quoted(spec.name);
  if (change.cleared) {
    rc = exec(db, ("DELETE FROM " + name).c_str());
    if (rc != SQLITE_OK) return rc;
  }
  // Row numbers edited up to the top of the range would make SQLite pick random ones
  // and lose the order: the rows are numbered afresh from 1, in their order.
  std::string top;
  if (!ready) rc = queryText(db, ("SELECT max(seq) > 4611686018427387904 FROM " + name).c_str(), &top);
  if (rc != SQLITE_OK) return rc;
  if (top == "1") {
    const std::string cols = columnList(spec).substr(2);
    for (const std::string& sql :
         {"CREATE TEMP TABLE kg_renumber AS SELECT " + cols + " FROM " + name + " ORDER BY seq", "DELETE FROM " + name,
          "INSERT INTO " + name + " (" + cols + ") SELECT " + cols + " FROM kg_renumber ORDER BY rowid",
          std::string("DROP TABLE kg_renumber")}) {
      rc = exec(db, sql.c_str());
      if (rc != SQLITE_OK) return rc;
    }
  }
  if (change.appended.empty()) return SQLITE_OK;
  if (*insert == nullptr) {
    std::string sql = "INSERT INTO " + name + " (seq" + columnList(spec) + ") VALUES (NULL";
    for (size_t i = 0; i < spec.columns.size(); ++i) sql += ", ?" + std::to_string(i + 1);
    rc = prepareKept(db, insert, sql + ")");
    if (rc != SQLITE_OK) return rc;
  }
  for (const Record& row : change.appended) {
    rc = runKept(*insert, [&](sqlite3_stmt* st) {
      for (size_t i = 0; i < spec.columns.size() && i < row.size(); ++i) {
        const int at = static_cast<int>(i + 1);
        if (const int* v = std::get_if<int>(&row[i])) {
          sqlite3_bind_int(st, at, *v);
        } else if (const std::string* t = std::get_if<std::string>(&row[i])) {
          sqlite3_bind_text(st, at, t->data(), static_cast<int>(t->size()), SQLITE_STATIC);
        } else {
          sqlite3_bind_int(st, at, 0);
        }
      }
    });
    if (rc != SQLITE_OK) return rc;
  }
  if (spec.keepNewest > 0) {
    // Every row at or below the newest one not kept: a walk down the key's index from
    // the top, where picking the kept ones out would sort the whole table.
    if (*trim == nullptr) {
      rc = prepareKept(
          db, trim,
          "DELETE FROM " + name + " WHERE seq <= (SELECT seq FROM " + name + " ORDER BY seq DESC LIMIT 1 OFFSET ?1)");
    }
    if (rc == SQLITE_OK) rc = runKept(*trim, [&](sqlite3_stmt* st) { sqlite3_bind_int(st, 1, spec.keepNewest); });
  }
  return rc;
}

}  // namespace sqlite_parts

std::vector<Record> SqliteStore::loadRecords(const TableSpec& spec) {
  std::vector<Record> rows;
  std::string type;
  if (!tableFits(db_, spec, &type)) {
    if (!type.empty() && !readOnly_) setTableAside(spec, type);
    return rows;
  }
  const std::string sql =
      "SELECT " + std::string("seq") + columnList(spec) + " FROM " + quoted(spec.name) + " ORDER BY seq DESC LIMIT ?1";
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) return rows;
  StmtPtr st(raw);
  sqlite3_bind_int(st.get(), 1, spec.keepNewest > 0 ? spec.keepNewest : kMaxRowsRead);
  int rc = SQLITE_OK;
  while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
    Record row;
    for (int c = 0; c < static_cast<int>(spec.columns.size()); ++c) row.push_back(columnValue(st.get(), c + 1));
    rows.push_back(fitRecord(spec, std::move(row)));
  }
  if (rc != SQLITE_DONE) log("preferences: reading the table %s stopped: %s", spec.name, sqlite3_errstr(rc));
  std::reverse(rows.begin(), rows.end());
  return rows;
}

void SqliteStore::setTableAside(const TableSpec& spec, const std::string& type) {
  if (std::optional<StoreNotice> told = moveTableAside(db_, spec, type)) notices_.push_back(std::move(*told));
  readyTables_.erase(spec.name);
  if (auto it = tableStatements_.find(std::string_view(spec.name)); it != tableStatements_.end()) {
    sqlite3_finalize(it->second.insert);
    sqlite3_finalize(it->second.trim);
    tableStatements_.erase(it);
  }
}

std::vector<StoreNotice> SqliteStore::takeNotices() { return std::exchange(notices_, {}); }

}  // namespace engine
