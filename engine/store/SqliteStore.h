// SPDX-License-Identifier: MIT
// The save on disk: one SQLite file holding the table "prefs" (key, kind, value) and
// the record tables beside it. Opening checks the file before play starts: a store held
// by another running copy is refused, a corrupt or foreign file is moved aside and a
// fresh store begins, and a read-only or full store still opens, with commits reporting
// why they fail. The parts: opening and recovery (SqliteOpen.cpp), the record tables
// (RecordTables.cpp), the commit (SqliteCommit.cpp), what they share (SqliteParts.h).
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/Preferences.h"
#include "engine/Records.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

struct SqliteOptions {
  int busyTimeoutMs = 200;
  int maxPageCount = 0;       // > 0 caps the file size (used to simulate a full disk)
  bool readOnly = false;      // open without ever writing, as for a read-only file
  const char* vfs = nullptr;  // SQLite's file system by name; nullptr for the default
};

struct StoreOpenResult {
  enum class Status {
    Ok,         // opened as it was
    Recovered,  // the old file was unreadable; moved aside, a fresh store started
    Unsaved,    // opened, but changes cannot be written (read-only, full)
    Locked,     // another running copy holds the store: the caller should exit
    Failed      // nothing could be opened at all
  };
  Status status = Status::Failed;
  std::unique_ptr<StoreBackend> backend;  // set unless Locked or Failed
  std::string path;                       // the file asked for
  // Unsaved (and Recovered into a file that cannot be written): why changes cannot be
  // written. Failed: why nothing opened, in the system's own words when it gave some
  // (systemError).
  SaveFault fault = SaveFault::None;
  std::string systemError;
  SaveDamage damage = SaveDamage::None;  // what was wrong with the file moved aside
  std::string movedTo;                   // where it went (Recovered; "" when the move failed)
  std::string moveError;                 // why it could not be moved (Failed)
};

[[nodiscard]] StoreOpenResult openSqliteStore(const std::string& path, const SqliteOptions& options = {});

// One open connection to the file, made by openSqliteStore. It holds the file's lock
// for as long as it lives, so a second running copy cannot write the same save.
class SqliteStore : public StoreBackend {
 public:
  // Takes over an open, checked connection. Read-only when the file cannot be written;
  // tableMissing when an empty file could not be given its table yet; walPending when
  // the file could not be switched to its write-ahead log yet (a full disk).
  SqliteStore(sqlite3* db, PrefMap loaded, bool readOnly, bool tableMissing, bool walPending = false);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  [[nodiscard]] PrefMap loadAll() override;
  [[nodiscard]] SaveFault commit(const PrefMap& changes) override;
  [[nodiscard]] SaveFault commit(const PrefMap& changes, const std::vector<TableChange>& tables) override;
  [[nodiscard]] std::vector<Record> loadRecords(const TableSpec& spec) override;
  [[nodiscard]] std::vector<StoreNotice> takeNotices() override;

  // Caps the file at this many pages; 0 lifts the cap (how a full disk is simulated).
  void setMaxPageCount(int pages);
  [[nodiscard]] bool readOnly() const { return readOnly_; }

 private:
  SaveFault writeAll(const PrefMap& changes, const std::vector<TableChange>& tables);
  void rollbackIfOpen();
  // Sets a record table the game cannot use out of the way (renamed, or the view,
  // index or trigger of its name dropped) and forgets what was made for it.
  void setTableAside(const TableSpec& spec, const std::string& type);
  void finalizeStatements();
  // Folds the log into the file; truncate also empties the log's file, giving its room
  // back. False if it could not.
  bool checkpoint(bool truncate);
  // Lays out the log's file ahead of its last frame, so the commits that follow write
  // over room it already has instead of growing it.
  void growLogAhead();
  static int onWalCommit(void* self, sqlite3* db, const char* name, int frames);

  sqlite3* db_;
  PrefMap loaded_;
  bool readOnly_;
  bool tableMissing_;
  bool walPending_;
  SaveFault failing_ = SaveFault::None;  // why the last commit failed
  bool nearlyFull_ = false;              // the disk has been full: the log is folded in after each commit
  int walFrames_ = 0;                    // pages in the log since it was last emptied
  int pageSize_ = 0;                     // the file's page size, read at the first growth of the log
  long long logLength_ = 0;              // the log file's length as last seen or written
  bool growAhead_ = true;                // cleared once laying out the log ahead has failed
  std::set<std::string> readyTables_;    // record tables made and checked by a committed write
  const TableSpec* refusing_ = nullptr;  // the record table whose rows the last write could not insert
  std::vector<StoreNotice> notices_;     // for the player, not yet taken
  // A record table's statements, made at its first write and kept: a press that adds a
  // text to the history parses no SQL.
  struct TableStatements {
    sqlite3_stmt* insert = nullptr;
    sqlite3_stmt* trim = nullptr;
  };
  std::map<std::string, TableStatements, std::less<>> tableStatements_;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* upsertBatch_ = nullptr;
  sqlite3_stmt* end_ = nullptr;
};

}  // namespace engine
