// SPDX-License-Identifier: MIT
#include <sqlite3.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/Log.h"
#include "engine/store/Durable.h"
#include "engine/store/SqliteParts.h"
#include "engine/store/SqliteStore.h"

namespace engine {
namespace {

using namespace sqlite_parts;
namespace fs = std::filesystem;

// The probe row grows the file by a page or two and is gone again before the commit;
// its key starts with a control character, which no key of the game does.
constexpr const char* kProbeInsert =
    "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (char(1) || 'probe', 'string', zeroblob(?1))";
constexpr const char* kProbeDelete = "DELETE FROM prefs WHERE key = char(1) || 'probe'";
// The files SQLite keeps beside a database; a moved-aside store takes them along.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};
constexpr int kMaxMoveAttempts = 100;

// Why an attempt did not simply open: a fault, what was wrong with the file, and the
// system's own words where it gave some.
struct Reason {
  SaveFault fault = SaveFault::None;
  SaveDamage damage = SaveDamage::None;
  std::string system;
};

// An SQLite error as a reason: a file SQLite cannot read is broken.
Reason because(int rc) {
  const SaveFault f = faultFor(rc);
  return Reason{f, f == SaveFault::Damaged ? SaveDamage::Broken : SaveDamage::None, {}};
}

Reason damaged(SaveDamage d) { return Reason{SaveFault::Damaged, d, {}}; }

// How one attempt at opening the file ended.
enum class Verdict { Ok, Unsaved, Corrupt, Locked, ReadOnly, Failed };

struct Attempt {
  Verdict verdict = Verdict::Failed;
  std::unique_ptr<SqliteStore> store;
  Reason reason;  // why, for every verdict but Ok
};

Attempt fail(Verdict verdict, Reason reason) { return Attempt{verdict, nullptr, std::move(reason)}; }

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
Reason openFailure(sqlite3* db, int rc) {
  const int err = (db != nullptr) ? sqlite3_system_errno(db) : 0;
  Reason r = because(rc);
  r.system = (err != 0) ? std::string(std::strerror(err)) : std::string(sqlite3_errstr(rc));
  return r;
}

// A damaged file is closed without folding its log into it: it is kept as found.
void closeUntouched(DbPtr db) {
  if (!db) return;
  rollback(db.get());
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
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
    if (n >= std::size(kColumns) || name == nullptr || sqlite3_stricmp(name, kColumns[n]) != 0 || isKey != (n == 0)) {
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
Verdict checkAndLoad(sqlite3* db, bool writable, PrefMap* rows, bool* tableMissing, Reason* why) {
  *tableMissing = false;
  std::string check;
  int rc = queryText(db, "PRAGMA quick_check", &check);
  if (rc != SQLITE_OK) {
    *why = because(rc);
    return readFailure(rc);
  }
  if (check != "ok") {
    *why = damaged(SaveDamage::FailedCheck);
    return Verdict::Corrupt;
  }
  Layout layout = Layout::Wrong;
  rc = readLayout(db, &layout);
  if (rc != SQLITE_OK) {
    *why = because(rc);
    return readFailure(rc);
  }
  switch (layout) {
    case Layout::Ours:
      break;
    case Layout::Foreign:
      *why = damaged(SaveDamage::NotOurs);
      return Verdict::Corrupt;
    case Layout::Wrong:
      *why = damaged(SaveDamage::WrongShape);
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
        *why = because(rc);
        *tableMissing = true;
        rows->clear();
        return Verdict::Unsaved;
      }
      break;
  }
  rc = readRows(db, rows);
  if (rc != SQLITE_OK) {
    *why = because(rc);
    return readFailure(rc);
  }
  return Verdict::Ok;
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
  if (sqlite3_db_readonly(db.get(), "main") == 1) return fail(Verdict::ReadOnly, Reason{SaveFault::ReadOnly, {}, {}});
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
    Reason reason = (v == Verdict::Corrupt) ? because(rc) : openFailure(db.get(), rc);
    if (v == Verdict::Corrupt) closeUntouched(std::move(db));
    return fail(v, std::move(reason));
  }
  PrefMap rows;
  bool tableMissing = false;
  Reason why;
  Verdict v = checkAndLoad(db.get(), !fullAtStart, &rows, &tableMissing, &why);
  if (v != Verdict::Ok && v != Verdict::Unsaved) {
    closeUntouched(std::move(db));
    return fail(v, why);
  }
  if (fullAtStart) {
    v = Verdict::Unsaved;
    why = Reason{SaveFault::DiskFull, {}, {}};
  } else if (v == Verdict::Ok) {
    rc = probeWrite(db.get());
    if (rc == SQLITE_OK) rc = exec(db.get(), "COMMIT");
    if (rc != SQLITE_OK) {
      v = Verdict::Unsaved;
      why = because(rc);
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
  if (rc != SQLITE_OK) return fail(Verdict::Failed, openFailure(db.get(), rc));
  PrefMap rows;
  bool tableMissing = false;
  Reason why;
  const Verdict v = checkAndLoad(db.get(), false, &rows, &tableMissing, &why);
  if (v != Verdict::Ok) {
    closeUntouched(std::move(db));
    // Nothing of the file could be read: a read-only open has no other way in.
    return fail(v == Verdict::ReadOnly ? Verdict::Failed : v, why);
  }
  rollback(db.get());
  Attempt a;
  a.verdict = Verdict::Unsaved;
  a.reason = Reason{SaveFault::ReadOnly, {}, {}};
  a.store = std::make_unique<SqliteStore>(db.release(), std::move(rows), true, tableMissing);
  return a;
}

Attempt openReadOnly(const std::string& path, const SqliteOptions& options) {
  std::error_code ec;
  if (!fs::exists(path, ec))
    return fail(Verdict::Failed, Reason{SaveFault::ReadOnly, {}, ec ? ec.message() : std::strerror(ENOENT)});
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
    *error = std::strerror(EEXIST);  // no free name beside it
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
  // The new names are made durable before a fresh save takes the old one's place, so a
  // power cut never loses the damaged file.
  if (const std::string why = syncFolder(holdingFolder(path)); !why.empty())
    log("preferences: cannot sync the folder of %s: %s", path.c_str(), why.c_str());
  return target;
}

}  // namespace

StoreOpenResult openSqliteStore(const std::string& path, const SqliteOptions& options) {
  StoreOpenResult result;
  result.path = path;
  Attempt a = openOnce(path, options);
  if (a.verdict == Verdict::Corrupt) {
    result.damage = a.reason.damage == SaveDamage::None ? SaveDamage::Broken : a.reason.damage;
    std::string error;
    const std::string moved = moveAside(path, &error);
    if (moved.empty()) {
      result.status = StoreOpenResult::Status::Failed;
      result.fault = SaveFault::Damaged;
      result.moveError = error;
      return result;
    }
    log("preferences: %s was unreadable; moved to %s", path.c_str(), moved.c_str());
    result.movedTo = moved;
    a = openOnce(path, options);
  }
  const bool recovered = !result.movedTo.empty();
  switch (a.verdict) {
    case Verdict::Ok:
      result.status = recovered ? StoreOpenResult::Status::Recovered : StoreOpenResult::Status::Ok;
      break;
    case Verdict::Unsaved:
      result.status = recovered ? StoreOpenResult::Status::Recovered : StoreOpenResult::Status::Unsaved;
      result.fault = a.reason.fault;
      break;
    case Verdict::Locked:
      result.status = StoreOpenResult::Status::Locked;
      result.fault = SaveFault::InUse;
      break;
    case Verdict::Corrupt:
    case Verdict::ReadOnly:
    case Verdict::Failed:
      result.status = StoreOpenResult::Status::Failed;
      result.fault = a.reason.fault == SaveFault::None ? SaveFault::Unexpected : a.reason.fault;
      result.systemError = a.reason.system;
      break;
  }
  result.backend = std::move(a.store);
  return result;
}

}  // namespace engine
