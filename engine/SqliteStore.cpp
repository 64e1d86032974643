#include "engine/SqliteStore.h"

#include <sqlite3.h>

#include <cctype>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <system_error>
#include <utility>

#include "engine/Log.h"
#include "engine/Saturate.h"
#include "engine/WallClock.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value) WITHOUT ROWID";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)";
// Rows written by one statement of many rows.
constexpr int kUpsertBatch = 8;
constexpr const char* kSelectAll = "SELECT key, kind, value FROM prefs";
// The probe row grows the file by a page or two and is gone again before the commit;
// its key starts with a control character, which no key of the game does.
constexpr const char* kProbeInsert =
    "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (char(1) || 'probe', 'string', zeroblob(?1))";
constexpr const char* kProbeDelete = "DELETE FROM prefs WHERE key = char(1) || 'probe'";

// What the "kind" column says; a player reading the file with the sqlite3 tool sees these.
constexpr const char* kKindInt = "int";
constexpr const char* kKindFloat = "float";
constexpr const char* kKindBool = "bool";
constexpr const char* kKindString = "string";

// SQLite's own default cap, used to lift a simulated full disk.
constexpr int kUncappedPages = 1073741823;
// The log is folded into the file and emptied once it holds this many pages (about a
// megabyte), so it never grows without bound.
constexpr int kCheckpointPages = 256;
// The files SQLite keeps beside a database; a moved-aside store takes them along.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};
constexpr int kMaxMoveAttempts = 100;

// Short reasons the player is shown while saving fails.
constexpr const char* kDiskFull = "ディスクの空きがありません";
constexpr const char* kReadOnlyReason = "書き込みが禁止されています";
constexpr const char* kIoError = "読み書きのエラー";
constexpr const char* kLockedReason = "ほかのプログラムが使用中です";
constexpr const char* kDamaged = "ファイルが壊れています";
constexpr const char* kNoMemory = "メモリが足りません";

std::string reasonFor(int rc) {
  switch (rc & 0xff) {
    case SQLITE_FULL:
      return kDiskFull;
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return kReadOnlyReason;
    case SQLITE_IOERR:
      return (rc == SQLITE_IOERR_NOMEM) ? kNoMemory : kIoError;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return kLockedReason;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return kDamaged;
    case SQLITE_NOMEM:
      return kNoMemory;
    default:
      return std::string("予期しないエラー: ") + sqlite3_errstr(rc);
  }
}

// Binds one row of an upsert: parameters base+1 (key), base+2 (kind) and base+3 (value).
// The key and value are bound in place: both outlive the statement's run.
void bindRow(sqlite3_stmt* st, int base, const std::string& key, const PrefValue& value) {
  sqlite3_bind_text(st, base + 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (const int* i = std::get_if<int>(&value)) {
    sqlite3_bind_text(st, base + 2, kKindInt, -1, SQLITE_STATIC);
    sqlite3_bind_int(st, base + 3, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    sqlite3_bind_text(st, base + 2, kKindFloat, -1, SQLITE_STATIC);
    sqlite3_bind_double(st, base + 3, static_cast<double>(*f));
  } else if (const bool* b = std::get_if<bool>(&value)) {
    sqlite3_bind_text(st, base + 2, kKindBool, -1, SQLITE_STATIC);
    sqlite3_bind_int(st, base + 3, *b ? 1 : 0);
  } else {
    const std::string& s = std::get<std::string>(value);
    sqlite3_bind_text(st, base + 2, kKindString, -1, SQLITE_STATIC);
    sqlite3_bind_text(st, base + 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
  }
}

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbPtr = std::unique_ptr<sqlite3, DbCloser>;

struct StmtFinalizer {
  void operator()(sqlite3_stmt* st) const { sqlite3_finalize(st); }
};
using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

// How one attempt at opening the file ended.
enum class Verdict { Ok, Unsaved, Corrupt, Locked, ReadOnly, Failed };

struct Attempt {
  Verdict verdict = Verdict::Failed;
  std::unique_ptr<SqliteStore> store;
  std::string reason;  // why, for every verdict but Ok
};

Attempt fail(Verdict verdict, std::string reason) { return Attempt{verdict, nullptr, std::move(reason)}; }

// Sorts an error met while reading the file.
Verdict readFailure(int rc) {
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return Verdict::Locked;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return Verdict::Corrupt;
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
      return Verdict::ReadOnly;
    default:
      return Verdict::Failed;
  }
}

// The operating system's words when it has any, else SQLite's.
std::string openFailure(sqlite3* db, int rc) {
  const int err = (db != nullptr) ? sqlite3_system_errno(db) : 0;
  return (err != 0) ? std::string(std::strerror(err)) : std::string(sqlite3_errstr(rc));
}

int exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

void rollback(sqlite3* db) {
  if (sqlite3_get_autocommit(db) == 0) exec(db, "ROLLBACK");
}

// A damaged file is closed without folding its log into it: it is kept as found.
void closeUntouched(DbPtr db) {
  if (!db) return;
  rollback(db.get());
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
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
  if (out != nullptr) out->clear();
  return (rc == SQLITE_DONE) ? SQLITE_OK : rc;
}

float toFloat(double d) {
  if (std::isfinite(d) && std::fabs(d) > FLT_MAX) return d > 0 ? HUGE_VALF : -HUGE_VALF;
  return static_cast<float>(d);
}

// One row as the game sees it. A hand-edited row with an unknown kind is taken by
// the type SQLite holds it in; a NULL there means no value.
bool rowValue(sqlite3_stmt* st, PrefValue* value) {
  const auto* kindText = sqlite3_column_text(st, 1);
  const std::string kind = (kindText != nullptr) ? reinterpret_cast<const char*>(kindText) : "";
  const int storage = sqlite3_column_type(st, 2);
  auto text = [st] {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
    return (p != nullptr) ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(st, 2))) : std::string();
  };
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

int readRows(sqlite3* db, PrefMap* out) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, kSelectAll, -1, &raw, nullptr);
  StmtPtr st(raw);
  if (rc != SQLITE_OK) return rc;
  PrefMap rows;
  while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
    if (key == nullptr) continue;
    PrefValue value;
    if (!rowValue(st.get(), &value)) continue;
    rows.insert_or_assign(std::string(key, static_cast<size_t>(sqlite3_column_bytes(st.get(), 0))),
                          std::move(value));
  }
  if (rc != SQLITE_DONE) return rc;
  *out = std::move(rows);
  return SQLITE_OK;
}

// What the file holds, as far as the store is concerned.
enum class Layout { Ours, Empty, Foreign, Wrong };

int readLayout(sqlite3* db, Layout* layout) {
  std::string objects;
  int rc = queryText(db, "SELECT count(*) FROM sqlite_schema", &objects);
  if (rc != SQLITE_OK) return rc;
  std::string type;
  rc = queryText(db, "SELECT type FROM sqlite_schema WHERE name = 'prefs' COLLATE NOCASE", &type);
  if (rc != SQLITE_OK) return rc;
  if (type.empty()) {
    *layout = (objects == "0") ? Layout::Empty : Layout::Foreign;
    return SQLITE_OK;
  }
  if (type != "table") {
    *layout = Layout::Wrong;
    return SQLITE_OK;
  }
  sqlite3_stmt* raw = nullptr;
  rc = sqlite3_prepare_v2(db, "SELECT name, pk FROM pragma_table_info('prefs')", -1, &raw, nullptr);
  StmtPtr st(raw);
  if (rc != SQLITE_OK) return rc;
  static constexpr const char* kColumns[] = {"key", "kind", "value"};
  size_t n = 0;
  bool same = true;
  while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
    const bool isKey = sqlite3_column_int(st.get(), 1) != 0;
    if (n >= std::size(kColumns) || name == nullptr || sqlite3_stricmp(name, kColumns[n]) != 0 ||
        isKey != (n == 0)) {
      same = false;
    }
    ++n;
  }
  if (rc != SQLITE_DONE) return rc;
  *layout = (same && n == std::size(kColumns)) ? Layout::Ours : Layout::Wrong;
  return SQLITE_OK;
}

// The checks every open runs inside its first transaction: the file is a sound
// database, it is ours (or empty, and then gets its table when it can), and every
// row reads. On Ok, *rows holds the store's values.
Verdict checkAndLoad(sqlite3* db, bool writable, PrefMap* rows, bool* tableMissing, std::string* why) {
  *tableMissing = false;
  std::string check;
  int rc = queryText(db, "PRAGMA quick_check", &check);
  if (rc != SQLITE_OK) {
    *why = reasonFor(rc);
    return readFailure(rc);
  }
  if (check != "ok") {
    *why = "中身の検査に失敗しました";
    return Verdict::Corrupt;
  }
  Layout layout = Layout::Wrong;
  rc = readLayout(db, &layout);
  if (rc != SQLITE_OK) {
    *why = reasonFor(rc);
    return readFailure(rc);
  }
  switch (layout) {
    case Layout::Ours:
      break;
    case Layout::Foreign:
      *why = "このゲームのセーブファイルではありません";
      return Verdict::Corrupt;
    case Layout::Wrong:
      *why = "表の形が違います";
      return Verdict::Corrupt;
    case Layout::Empty:
      if (!writable) {
        *tableMissing = true;
        rows->clear();
        return Verdict::Ok;
      }
      rc = exec(db, kCreateTable);
      if (rc != SQLITE_OK) {
        // Full or unwritable: the store opens empty and makes its table at the first commit.
        *why = reasonFor(rc);
        *tableMissing = true;
        rows->clear();
        return Verdict::Unsaved;
      }
      break;
  }
  rc = readRows(db, rows);
  if (rc != SQLITE_OK) {
    *why = reasonFor(rc);
    return readFailure(rc);
  }
  return Verdict::Ok;
}

// Puts the file in write-ahead-log mode; false (and a log line) when it stays in another.
bool switchToWal(sqlite3* db) {
  std::string mode;
  const int rc = queryText(db, "PRAGMA journal_mode = WAL", &mode);
  if (rc != SQLITE_OK) {
    log("preferences: cannot switch to WAL: %s", sqlite3_errstr(rc));
    return false;
  }
  if (mode != "wal") log("preferences: journal mode is %s, not wal", mode.c_str());
  return mode == "wal";
}

// A write that needs a new page, undone in the same transaction: a read-only or full
// store is found now, not at the first commit of play.
int probeWrite(sqlite3* db) {
  std::string pageSize;
  int rc = queryText(db, "PRAGMA page_size", &pageSize);
  if (rc != SQLITE_OK) return rc;
  sqlite3_stmt* raw = nullptr;
  rc = sqlite3_prepare_v2(db, kProbeInsert, -1, &raw, nullptr);
  StmtPtr st(raw);
  if (rc != SQLITE_OK) return rc;
  sqlite3_bind_int(st.get(), 1, std::atoi(pageSize.c_str()) + 1);
  rc = sqlite3_step(st.get());
  if (rc != SQLITE_DONE) return rc;
  return exec(db, kProbeDelete);
}

Attempt openWritable(const std::string& path, const SqliteOptions& options) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           options.vfs);
  DbPtr db(raw);
  if (rc != SQLITE_OK) {
    // Could not create it: a file that exists may still be readable.
    return fail((rc & 0xff) == SQLITE_CANTOPEN ? Verdict::ReadOnly : Verdict::Failed, openFailure(raw, rc));
  }
  if (sqlite3_db_readonly(db.get(), "main") == 1) return fail(Verdict::ReadOnly, kReadOnlyReason);
  sqlite3_extended_result_codes(db.get(), 1);
  sqlite3_busy_timeout(db.get(), options.busyTimeoutMs);

  // Exclusive before the first access holds the lock until close, so a second copy of
  // the game is refused, and keeps the log's index in memory (no -shm file).
  exec(db.get(), "PRAGMA locking_mode = EXCLUSIVE");
  exec(db.get(), "PRAGMA synchronous = FULL");
  if (options.maxPageCount > 0) {
    exec(db.get(), ("PRAGMA max_page_count = " + std::to_string(options.maxPageCount)).c_str());
  }

  // Nothing is written before the file is known to be ours: a damaged or foreign file
  // is moved aside exactly as it was found.
  rc = exec(db.get(), "BEGIN IMMEDIATE");
  // A full disk can refuse even the start of a write (a new file's journal needs room).
  // The file is then only read, and play goes on unsaved until there is room.
  const bool fullAtStart = (rc & 0xff) == SQLITE_FULL;
  if (fullAtStart) rc = exec(db.get(), "BEGIN");
  if (rc != SQLITE_OK) {
    const Verdict v = readFailure(rc);
    std::string reason = (v == Verdict::Corrupt) ? reasonFor(rc) : openFailure(db.get(), rc);
    if (v == Verdict::Corrupt) closeUntouched(std::move(db));
    return fail(v, std::move(reason));
  }
  PrefMap rows;
  bool tableMissing = false;
  std::string why;
  Verdict v = checkAndLoad(db.get(), !fullAtStart, &rows, &tableMissing, &why);
  if (v != Verdict::Ok && v != Verdict::Unsaved) {
    closeUntouched(std::move(db));
    return fail(v, why);
  }
  if (fullAtStart) {
    v = Verdict::Unsaved;
    why = kDiskFull;
  } else if (v == Verdict::Ok) {
    rc = probeWrite(db.get());
    if (rc == SQLITE_OK) rc = exec(db.get(), "COMMIT");
    if (rc != SQLITE_OK) {
      v = Verdict::Unsaved;
      why = reasonFor(rc);
    }
  }
  if (v == Verdict::Unsaved) {
    rollback(db.get());
    // The table may have been made in the transaction just undone.
    std::string type;
    if (queryText(db.get(), "SELECT type FROM sqlite_schema WHERE name = 'prefs'", &type) == SQLITE_OK &&
        type.empty()) {
      tableMissing = true;
    }
  }
  // A new file starts in rollback-journal mode; the switch is a no-op for one already in WAL.
  // A full disk can refuse the switch too; the store tries again once it has saved.
  const bool wal = switchToWal(db.get());
  Attempt a;
  a.verdict = v;
  a.reason = why;
  a.store = std::make_unique<SqliteStore>(db.release(), std::move(rows), false, tableMissing, !wal);
  return a;
}

// A path in SQLite's URI form, for the immutable open.
std::string fileUri(const std::string& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : path) {
    if (std::isalnum(c) != 0 || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 0xf];
    }
  }
  return uri + "?immutable=1";
}

Attempt openReadOnlyAs(const std::string& name, int extraFlags, const SqliteOptions& options) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | extraFlags, options.vfs);
  DbPtr db(raw);
  if (rc != SQLITE_OK) return fail(Verdict::Failed, openFailure(raw, rc));
  sqlite3_extended_result_codes(db.get(), 1);
  sqlite3_busy_timeout(db.get(), options.busyTimeoutMs);
  rc = exec(db.get(), "BEGIN");
  if (rc != SQLITE_OK) return fail(Verdict::Failed, sqlite3_errstr(rc));
  PrefMap rows;
  bool tableMissing = false;
  std::string why;
  const Verdict v = checkAndLoad(db.get(), false, &rows, &tableMissing, &why);
  if (v != Verdict::Ok) {
    closeUntouched(std::move(db));
    // Nothing of the file could be read: a read-only open has no other way in.
    return fail(v == Verdict::ReadOnly ? Verdict::Failed : v, why);
  }
  rollback(db.get());
  Attempt a;
  a.verdict = Verdict::Unsaved;
  a.reason = kReadOnlyReason;
  a.store = std::make_unique<SqliteStore>(db.release(), std::move(rows), true, tableMissing);
  return a;
}

Attempt openReadOnly(const std::string& path, const SqliteOptions& options) {
  std::error_code ec;
  if (!fs::exists(path, ec)) return fail(Verdict::Failed, ec ? ec.message() : std::strerror(ENOENT));
  // An exclusive lock needs a writable descriptor, so a read-only file is read without
  // locks. Changes still in its log can only be read with SQLite's shared index; when
  // that cannot be made either, the file is read as it stands.
  if (fs::file_size(path + "-wal", ec) > 0 && !ec) {
    Attempt a = openReadOnlyAs(path, 0, options);
    if (a.verdict != Verdict::Failed) return a;
  }
  return openReadOnlyAs(fileUri(path), SQLITE_OPEN_URI, options);
}

Attempt openOnce(const std::string& path, const SqliteOptions& options) {
  if (!options.readOnly) {
    Attempt a = openWritable(path, options);
    if (a.verdict != Verdict::ReadOnly) return a;
  }
  return openReadOnly(path, options);
}

std::string timestamp() { return stampText(localNow()); }

bool anyExists(const std::string& base) {
  std::error_code ec;
  if (fs::exists(fs::symlink_status(base, ec))) return true;
  for (const char* suffix : kCompanionSuffixes) {
    if (fs::exists(fs::symlink_status(base + suffix, ec))) return true;
  }
  return false;
}

// Renames the file and the files SQLite keeps beside it to <path>.corrupt-<time>,
// never over an existing file. Returns the new name, or "" with *error set.
std::string moveAside(const std::string& path, std::string* error) {
  const std::string stem = path + ".corrupt-" + timestamp();
  std::string target;
  for (int i = 1; i <= kMaxMoveAttempts && target.empty(); ++i) {
    const std::string candidate = (i == 1) ? stem : stem + "-" + std::to_string(i);
    if (!anyExists(candidate)) target = candidate;
  }
  if (target.empty()) {
    *error = "no free name beside it";
    return {};
  }
  std::error_code ec;
  fs::rename(path, target, ec);
  if (ec) {
    *error = ec.message();
    return {};
  }
  // A log left beside a fresh store would be replayed into it, so each must go too.
  for (const char* suffix : kCompanionSuffixes) {
    if (!fs::exists(fs::symlink_status(path + suffix, ec))) continue;
    fs::rename(path + suffix, target + suffix, ec);
    if (ec) {
      *error = ec.message();
      return {};
    }
  }
  return target;
}

// ---- record tables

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

// Runs a kept statement once with what `bind` sets, and makes it ready for the next run.
int runKept(sqlite3_stmt* st, const std::function<void(sqlite3_stmt*)>& bind) {
  if (bind) bind(st);
  const int rc = sqlite3_step(st);
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);
  return (rc == SQLITE_DONE || rc == SQLITE_ROW) ? SQLITE_OK : rc;
}

int prepareKept(sqlite3* db, sqlite3_stmt** st, const std::string& sql) {
  return sqlite3_prepare_v3(db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, st, nullptr);
}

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
         {"CREATE TEMP TABLE kg_renumber AS SELECT " + cols + " FROM " + name + " ORDER BY seq",
          "DELETE FROM " + name, "INSERT INTO " + name + " (" + cols + ") SELECT " + cols + " FROM kg_renumber ORDER BY rowid",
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
      rc = prepareKept(db, trim,
                       "DELETE FROM " + name + " WHERE seq <= (SELECT seq FROM " + name +
                           " ORDER BY seq DESC LIMIT 1 OFFSET ?1)");
    }
    if (rc == SQLITE_OK) rc = runKept(*trim, [&](sqlite3_stmt* st) { sqlite3_bind_int(st, 1, spec.keepNewest); });
  }
  return rc;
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
// Returns the line that tells the player, or "" when nothing could be changed.
std::string moveTableAside(sqlite3* db, const TableSpec& spec, const std::string& type) {
  if (exec(db, "BEGIN IMMEDIATE") != SQLITE_OK) return {};
  int rc = SQLITE_OK;
  std::string told;
  if (type == "table") {
    const std::string aside = std::string(spec.name) + "_damaged_" + timestamp();
    rc = exec(db, ("ALTER TABLE " + quoted(spec.name) + " RENAME TO " + quoted(aside.c_str())).c_str());
    log("preferences: the table %s did not fit; renamed to %s", spec.name, aside.c_str());
    told = std::string("記録の表 ") + spec.name + " が使えないため " + aside + " として残し、新しい表に記録します";
  } else {
    const char* kind = type == "view" ? "VIEW " : type == "index" ? "INDEX " : "TRIGGER ";
    rc = exec(db, ("DROP " + std::string(kind) + quoted(spec.name)).c_str());
    log("preferences: a %s named %s was in the way; removed", type.c_str(), spec.name);
    const char* word = type == "view" ? "ビュー" : type == "index" ? "索引" : "トリガー";
    told = std::string("記録の表 ") + spec.name + " と同じ名前の" + word + "があったため、取り除きました";
  }
  if (rc == SQLITE_OK) rc = exec(db, "COMMIT");
  if (rc != SQLITE_OK) {
    rollback(db);
    return {};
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

std::vector<Record> SqliteStore::loadRecords(const TableSpec& spec) {
  std::vector<Record> rows;
  std::string type;
  if (!tableFits(db_, spec, &type)) {
    if (!type.empty() && !readOnly_) setTableAside(spec, type);
    return rows;
  }
  const std::string sql = "SELECT " + std::string("seq") + columnList(spec) + " FROM " + quoted(spec.name) +
                          " ORDER BY seq DESC LIMIT ?1";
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
  std::string told = moveTableAside(db_, spec, type);
  if (!told.empty()) notices_.push_back(std::move(told));
  readyTables_.erase(spec.name);
  if (auto it = tableStatements_.find(std::string_view(spec.name)); it != tableStatements_.end()) {
    sqlite3_finalize(it->second.insert);
    sqlite3_finalize(it->second.trim);
    tableStatements_.erase(it);
  }
}

std::vector<std::string> SqliteStore::takeNotices() { return std::exchange(notices_, {}); }

SqliteStore::SqliteStore(sqlite3* db, PrefMap loaded, bool readOnly, bool tableMissing, bool walPending)
    : db_(db), loaded_(std::move(loaded)), readOnly_(readOnly), tableMissing_(tableMissing), walPending_(walPending) {
  // Counts the log's pages after every commit; this replaces SQLite's own automatic
  // checkpoint, which waits for a thousand pages a small disk may not have.
  if (!readOnly_) sqlite3_wal_hook(db_, &SqliteStore::onWalCommit, this);
}

int SqliteStore::onWalCommit(void* self, sqlite3* /*db*/, const char* /*name*/, int frames) {
  static_cast<SqliteStore*>(self)->walFrames_ = frames;
  return SQLITE_OK;
}

SqliteStore::~SqliteStore() {
  finalizeStatements();
  if (db_ != nullptr) {
    rollback(db_);
    sqlite3_close_v2(db_);
  }
}

void SqliteStore::finalizeStatements() {
  sqlite3_finalize(begin_);
  sqlite3_finalize(upsert_);
  sqlite3_finalize(upsertBatch_);
  sqlite3_finalize(end_);
  begin_ = upsert_ = upsertBatch_ = end_ = nullptr;
  for (auto& [name, kept] : tableStatements_) {
    sqlite3_finalize(kept.insert);
    sqlite3_finalize(kept.trim);
  }
  tableStatements_.clear();
}

PrefMap SqliteStore::loadAll() {
  // The values read while the file was checked at open, then the file itself.
  if (!loaded_.empty()) return std::exchange(loaded_, {});
  PrefMap rows;
  if (tableMissing_) return rows;
  const int rc = readRows(db_, &rows);
  if (rc != SQLITE_OK) log("preferences: reading the store failed: %s", sqlite3_errstr(rc));
  return rows;
}

std::string SqliteStore::commit(const PrefMap& changes) { return commit(changes, {}); }

std::string SqliteStore::commit(const PrefMap& changes, const std::vector<TableChange>& tables) {
  if (changes.empty() && tables.empty()) return {};
  if (readOnly_) return kReadOnlyReason;
  std::string reason = writeAll(changes, tables);
  if (!reason.empty() && refusing_ != nullptr) {
    // A record table that takes no rows (a constraint of its own) must not stop the
    // save: it is set aside like a table of the wrong shape, and the event written again.
    rollbackIfOpen();
    setTableAside(*std::exchange(refusing_, nullptr), "table");
    reason = writeAll(changes, tables);
    refusing_ = nullptr;
  }
  if (!reason.empty()) {
    rollbackIfOpen();
    // The room a full disk lacks may be held by the log itself: fold it into the file,
    // empty it, and try once more (a file not yet switched to the log has none).
    if (reason == kDiskFull && !walPending_ && checkpoint(true)) {
      reason = writeAll(changes, tables);
      if (!reason.empty()) rollbackIfOpen();
    }
  }
  if (!reason.empty()) {
    failing_ = true;
    return reason;
  }
  // Saving works again: win back what the log took while it failed, so it goes on working.
  // Otherwise a full log is folded in and written again from its start, over its own
  // pages: a log emptied to nothing would grow anew, and every commit that grows a file
  // makes the disk write its size as well as the page (about twice the time).
  if (failing_) {
    checkpoint(true);
  } else if (walFrames_ >= kCheckpointPages) {
    checkpoint(false);
  }
  failing_ = false;
  if (walPending_) walPending_ = !switchToWal(db_);
  return {};
}

bool SqliteStore::checkpoint(bool truncate) {
  int logPages = 0;
  int copied = 0;
  // With the file held exclusively no reader can hold the log back, so either mode folds
  // all of it in and the next commit starts the log over.
  const int rc = sqlite3_wal_checkpoint_v2(db_, "main", truncate ? SQLITE_CHECKPOINT_TRUNCATE : SQLITE_CHECKPOINT_PASSIVE,
                                           &logPages, &copied);
  if (rc != SQLITE_OK) {
    log("preferences: checkpoint failed: %s", sqlite3_errstr(rc));
    return false;
  }
  walFrames_ = 0;
  return true;
}

std::string SqliteStore::writeAll(const PrefMap& changes, const std::vector<TableChange>& tables) {
  int rc = SQLITE_OK;
  if (begin_ == nullptr) {
    rc = sqlite3_prepare_v2(db_, "BEGIN IMMEDIATE", -1, &begin_, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db_, "COMMIT", -1, &end_, nullptr);
    if (rc != SQLITE_OK) {
      finalizeStatements();
      return reasonFor(rc);
    }
  }
  rc = sqlite3_step(begin_);
  sqlite3_reset(begin_);
  if (rc != SQLITE_DONE) return reasonFor(rc);
  if (tableMissing_) {
    rc = exec(db_, kCreateTable);
    if (rc != SQLITE_OK) return reasonFor(rc);
  }
  if (upsert_ == nullptr) {
    rc = sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr);
    if (rc != SQLITE_OK) return reasonFor(rc);
  }
  if (upsertBatch_ == nullptr) {
    std::string sql = kUpsert;
    for (int row = 1; row < kUpsertBatch; ++row) {
      const int at = 3 * row;
      sql += ", (?" + std::to_string(at + 1) + ", ?" + std::to_string(at + 2) + ", ?" + std::to_string(at + 3) + ")";
    }
    rc = prepareKept(db_, &upsertBatch_, sql);
    if (rc != SQLITE_OK) return reasonFor(rc);
  }
  // Whole batches of rows in one statement each (a statement's own start and end cost
  // as much as writing a row), the rest one by one.
  auto it = changes.begin();
  for (size_t left = changes.size(); left > 0;) {
    const bool batch = left >= static_cast<size_t>(kUpsertBatch);
    sqlite3_stmt* st = batch ? upsertBatch_ : upsert_;
    const int rows = batch ? kUpsertBatch : 1;
    for (int row = 0; row < rows; ++row, ++it) bindRow(st, 3 * row, it->first, it->second);
    left -= static_cast<size_t>(rows);
    rc = sqlite3_step(st);
    sqlite3_reset(st);
    if (rc != SQLITE_DONE) return reasonFor(rc);
  }
  for (const TableChange& change : tables) {
    TableStatements& kept = tableStatements_[change.spec->name];
    rc = writeRecords(db_, change, readyTables_.count(change.spec->name) > 0, &kept.insert, &kept.trim);
    if ((rc & 0xff) == SQLITE_CONSTRAINT) refusing_ = change.spec;
    if (rc != SQLITE_OK) return reasonFor(rc);
  }
  rc = sqlite3_step(end_);
  sqlite3_reset(end_);
  if (rc != SQLITE_DONE) return reasonFor(rc);
  // Only a committed table is surely there: one made in an undone transaction is not.
  for (const TableChange& change : tables) readyTables_.insert(change.spec->name);
  tableMissing_ = false;
  return {};
}

void SqliteStore::rollbackIfOpen() {
  rollback(db_);
  if (tableMissing_) {
    // The table made in the undone transaction is gone; so is what the statement was made for.
    sqlite3_finalize(upsert_);
    sqlite3_finalize(upsertBatch_);
    upsert_ = upsertBatch_ = nullptr;
  }
}

void SqliteStore::setMaxPageCount(int pages) {
  if (readOnly_) return;
  const int cap = (pages > 0) ? pages : kUncappedPages;
  exec(db_, ("PRAGMA max_page_count = " + std::to_string(cap)).c_str());
}

StoreOpenResult openSqliteStore(const std::string& path, const SqliteOptions& options) {
  StoreOpenResult result;
  Attempt a = openOnce(path, options);
  std::string recovery;
  if (a.verdict == Verdict::Corrupt) {
    const std::string why = a.reason;
    std::string error;
    const std::string moved = moveAside(path, &error);
    if (moved.empty()) {
      result.status = StoreOpenResult::Status::Failed;
      result.message = "the save file is damaged (" + why + ") and could not be moved aside (" + error + "): " + path;
      return result;
    }
    log("preferences: %s was unreadable (%s); moved to %s", path.c_str(), why.c_str(), moved.c_str());
    result.movedTo = moved;
    recovery = "セーブファイルを読み込めませんでした（" + why + "）。元のファイルは " + moved +
               " に移して残し、新しいセーブで始めます";
    a = openOnce(path, options);
  }

  switch (a.verdict) {
    case Verdict::Ok:
      result.status = recovery.empty() ? StoreOpenResult::Status::Ok : StoreOpenResult::Status::Recovered;
      result.message = recovery;
      break;
    case Verdict::Unsaved:
      if (recovery.empty()) {
        result.status = StoreOpenResult::Status::Unsaved;
        result.message = "進行状況を保存できません（" + a.reason + "）: " + path;
      } else {
        result.status = StoreOpenResult::Status::Recovered;
        result.message = recovery + "。ただし進行状況を保存できません（" + a.reason + "）";
      }
      break;
    case Verdict::Locked:
      result.status = StoreOpenResult::Status::Locked;
      result.message = "another copy of the game is already running with this save: " + path;
      break;
    case Verdict::Corrupt:
    case Verdict::ReadOnly:
    case Verdict::Failed:
      result.status = StoreOpenResult::Status::Failed;
      result.message = "cannot open the save file (" + a.reason + "): " + path;
      if (!recovery.empty()) result.message = recovery + ", but " + result.message;
      break;
  }
  result.backend = std::move(a.store);
  return result;
}

}  // namespace engine
