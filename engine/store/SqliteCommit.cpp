// SPDX-License-Identifier: MIT
#include <sqlite3.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/store/Durable.h"
#include "engine/store/SqliteParts.h"
#include "engine/store/SqliteStore.h"

namespace engine {
namespace {

using namespace sqlite_parts;

constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)";
// Rows written by one statement of many rows.
constexpr int kUpsertBatch = 8;
// SQLite's own default cap, used to lift a simulated full disk.
constexpr int kUncappedPages = 1073741823;
// The log is folded into the file and emptied once it holds this many pages (about a
// megabyte), so it never grows without bound.
constexpr int kCheckpointPages = 256;
// A log grows on a disk by whole steps of this many bytes, written ahead of its frames
// and never past the length it is folded in at: a commit that makes its file longer
// waits for the file system to write down the new length too (two to three times as long),
// so step by step only one commit in every few dozen does.
constexpr long long kLogStep = 128 * 1024;
// Zeros written at a time: SQLite's file system takes less than 128 KiB in one write.
constexpr long long kZerosPerWrite = 64 * 1024;
// The log is grown ahead only while the disk has this much room: on a nearly full disk
// it grows with its frames alone, so it never takes room before it needs it.
constexpr unsigned long long kRoomToGrowAhead = 64ULL * 1024 * 1024;
// The log's file header and each frame's header before its page.
constexpr long long kLogHeader = 32;
constexpr long long kFrameHeader = 24;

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

}  // namespace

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

SaveFault SqliteStore::commit(const PrefMap& changes) { return commit(changes, {}); }

SaveFault SqliteStore::commit(const PrefMap& changes, const std::vector<TableChange>& tables) {
  if (changes.empty() && tables.empty()) return SaveFault::None;
  if (readOnly_) return SaveFault::ReadOnly;
  // While the disk is full nothing is written before the log is folded into the file
  // and emptied. A write that fails still grows the log into whatever room came back,
  // and the fold-back, which needs a little room in the file, would then never fit:
  // saving would never resume. Folded first, the log's own room is free for the write.
  if (failing_ == SaveFault::DiskFull && !walPending_ && !checkpoint(true)) return SaveFault::DiskFull;
  SaveFault fault = writeAll(changes, tables);
  if (fault != SaveFault::None && refusing_ != nullptr) {
    // A record table that takes no rows (a constraint of its own) must not stop the
    // save: it is set aside like a table of the wrong shape, and the event written again.
    rollbackIfOpen();
    setTableAside(*std::exchange(refusing_, nullptr), "table");
    fault = writeAll(changes, tables);
    refusing_ = nullptr;
  }
  if (fault != SaveFault::None) {
    rollbackIfOpen();
    // The room a full disk lacks may be held by the log itself: fold it into the file,
    // empty it, and try once more (a file not yet switched to the log has none).
    if (fault == SaveFault::DiskFull && failing_ != SaveFault::DiskFull && !walPending_ && checkpoint(true)) {
      fault = writeAll(changes, tables);
      if (fault != SaveFault::None) rollbackIfOpen();
    }
  }
  if (fault != SaveFault::None) {
    failing_ = fault;
    if (fault == SaveFault::DiskFull) nearlyFull_ = true;
    return fault;
  }
  // Saving works again: win back what the log took while it failed, so it goes on working.
  // On a disk that has been full, the log is folded in after every commit: a failed write
  // grows the log into the last free bytes, and the fold-back of presses already in it
  // could then never find the page or two the file must grow by.
  // Otherwise a full log is folded in and written again from its start, over its own
  // pages: a log emptied to nothing would grow anew, and every commit that grows a file
  // makes the disk write its size as well as the page (about twice the time).
  if (failing_ != SaveFault::None || nearlyFull_) {
    checkpoint(true);
  } else if (walFrames_ >= kCheckpointPages) {
    checkpoint(false);
  } else if (!walPending_) {
    growLogAhead();
  }
  failing_ = SaveFault::None;
  if (walPending_) walPending_ = !switchToWal(db_);
  return SaveFault::None;
}

bool SqliteStore::checkpoint(bool truncate) {
  int logPages = 0;
  int copied = 0;
  // With the file held exclusively no reader can hold the log back, so either mode folds
  // all of it in and the next commit starts the log over.
  const int rc = sqlite3_wal_checkpoint_v2(
      db_, "main", truncate ? SQLITE_CHECKPOINT_TRUNCATE : SQLITE_CHECKPOINT_PASSIVE, &logPages, &copied);
  if (rc != SQLITE_OK) {
    log("preferences: checkpoint failed: %s", sqlite3_errstr(rc));
    return false;
  }
  walFrames_ = 0;
  if (truncate) logLength_ = 0;
  return true;
}

void SqliteStore::growLogAhead() {
  if (!growAhead_ || nearlyFull_) return;
  if (pageSize_ == 0) {
    std::string size;
    if (queryText(db_, "PRAGMA page_size", &size) != SQLITE_OK || std::atoi(size.c_str()) <= 0) {
      growAhead_ = false;
      return;
    }
    pageSize_ = std::atoi(size.c_str());
  }
  const long long frame = kFrameHeader + pageSize_;
  const long long lastFrameEnd = kLogHeader + walFrames_ * frame;
  const long long foldedInAt = kLogHeader + kCheckpointPages * frame;
  // What is known of the file's length is enough on most commits: no call to the system.
  if (logLength_ >= foldedInAt || logLength_ - lastFrameEnd >= kLogStep / 2) return;
  sqlite3_file* logFile = nullptr;
  sqlite3_int64 length = 0;
  if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_JOURNAL_POINTER, &logFile) != SQLITE_OK || logFile == nullptr ||
      logFile->pMethods == nullptr || logFile->pMethods->xFileSize(logFile, &length) != SQLITE_OK) {
    return;
  }
  logLength_ = length;
  if (length >= foldedInAt || length - lastFrameEnd >= kLogStep / 2) return;
  struct statvfs disk {};
  const char* file = sqlite3_db_filename(db_, "main");
  const std::string folder = holdingFolder(file != nullptr ? file : "").string();
  if (::statvfs(folder.c_str(), &disk) != 0 ||
      static_cast<unsigned long long>(disk.f_bavail) * disk.f_frsize < kRoomToGrowAhead) {
    return;
  }
  // Zeros: never a frame SQLite would take for one of its own. The next commit's sync
  // makes them durable with its frames, so each event still syncs once.
  const long long end = std::min(foldedInAt, std::max<long long>(length, lastFrameEnd) + kLogStep);
  static const std::vector<char> zeros(static_cast<size_t>(kZerosPerWrite), '\0');
  for (long long at = length; at < end;) {
    const int n = static_cast<int>(std::min(end - at, kZerosPerWrite));
    if (logFile->pMethods->xWrite(logFile, zeros.data(), n, at) != SQLITE_OK) {
      growAhead_ = false;
      log("preferences: the log cannot be laid out ahead; it grows with its frames");
      return;
    }
    at += n;
    logLength_ = at;
  }
}

SaveFault SqliteStore::writeAll(const PrefMap& changes, const std::vector<TableChange>& tables) {
  int rc = SQLITE_OK;
  if (begin_ == nullptr) {
    rc = sqlite3_prepare_v2(db_, "BEGIN IMMEDIATE", -1, &begin_, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db_, "COMMIT", -1, &end_, nullptr);
    if (rc != SQLITE_OK) {
      finalizeStatements();
      return faultFor(rc);
    }
  }
  rc = sqlite3_step(begin_);
  sqlite3_reset(begin_);
  if (rc != SQLITE_DONE) return faultFor(rc);
  if (tableMissing_) {
    rc = exec(db_, kCreateTable);
    if (rc != SQLITE_OK) return faultFor(rc);
  }
  if (upsert_ == nullptr) {
    rc = sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr);
    if (rc != SQLITE_OK) return faultFor(rc);
  }
  if (upsertBatch_ == nullptr) {
    std::string sql = kUpsert;
    for (int row = 1; row < kUpsertBatch; ++row) {
      const int at = 3 * row;
      sql += ", (?" + std::to_string(at + 1) + ", ?" + std::to_string(at + 2) + ", ?" + std::to_string(at + 3) + ")";
    }
    rc = prepareKept(db_, &upsertBatch_, sql);
    if (rc != SQLITE_OK) return faultFor(rc);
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
    if (rc != SQLITE_DONE) return faultFor(rc);
  }
  for (const TableChange& change : tables) {
    TableStatements& kept = tableStatements_[change.spec->name];
    rc = writeRecords(db_, change, readyTables_.count(change.spec->name) > 0, &kept.insert, &kept.trim);
    if ((rc & 0xff) == SQLITE_CONSTRAINT) refusing_ = change.spec;
    if (rc != SQLITE_OK) return faultFor(rc);
  }
  rc = sqlite3_step(end_);
  sqlite3_reset(end_);
  if (rc != SQLITE_DONE) return faultFor(rc);
  // Only a committed table is surely there: one made in an undone transaction is not.
  for (const TableChange& change : tables) readyTables_.insert(change.spec->name);
  tableMissing_ = false;
  return SaveFault::None;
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

}  // namespace engine
