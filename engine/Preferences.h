// SPDX-License-Identifier: MIT
// The typed key-value store the whole run lives in. Values are held in memory and
// written to a backend (SQLite file, or memory for tests) one transaction per event:
// the director opens an event before it dispatches a press, a key or a due callback
// and commits after it. A failed commit keeps the changes in memory and retries.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/store/SaveStatus.h"

namespace engine {

struct TableSpec;
struct TableChange;

// One stored value; the alternative held is its type.
using PrefValue = std::variant<int, float, bool, std::string>;
using PrefMap = std::map<std::string, PrefValue, std::less<>>;
// One row of a record table (engine/Records.h): a value per column.
using Record = std::vector<PrefValue>;

// Where committed values live. Implementations: SqliteStore, MemoryStore.
class StoreBackend {
 public:
  virtual ~StoreBackend() = default;
  // Every committed value, read once when the store opens.
  [[nodiscard]] virtual PrefMap loadAll() = 0;
  // Writes the changes atomically and durably. Returns None on success, else why not
  // (a full disk, a read-only file, ...); nothing is written then.
  [[nodiscard]] virtual SaveFault commit(const PrefMap& changes) = 0;
  // The same, with what the event did to record tables, all in one transaction. A
  // backend without tables refuses table changes (and so keeps them pending).
  [[nodiscard]] virtual SaveFault commit(const PrefMap& changes, const std::vector<TableChange>& tables);
  // Every row of a record table, oldest first (the newest keepNewest of a bounded one),
  // each fitted to the table's columns. A missing table reads empty.
  [[nodiscard]] virtual std::vector<Record> loadRecords(const TableSpec& spec);
  // What the backend set aside since it was last asked (a record table it could not
  // use), for the player; each is given once.
  [[nodiscard]] virtual std::vector<StoreNotice> takeNotices() { return {}; }
};

class Preferences {
 public:
  explicit Preferences(std::unique_ptr<StoreBackend> backend);
  ~Preferences();
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  // The store the game reads and writes; installed by main or the test harness.
  // Reaching it with none installed is a start-up bug: it says so and aborts.
  [[nodiscard]] static Preferences& shared();
  static void install(Preferences* prefs);
  // The installed store, or null.
  [[nodiscard]] static Preferences* installed();

  // Absent keys read 0, 0.0, false and "". A value stored with another type is converted.
  [[nodiscard]] int getInt(std::string_view key) const;
  [[nodiscard]] float getFloat(std::string_view key) const;
  [[nodiscard]] bool getBool(std::string_view key) const;
  [[nodiscard]] std::string getString(std::string_view key) const;
  [[nodiscard]] bool has(std::string_view key) const;

  void setInt(std::string_view key, int value);
  void setFloat(std::string_view key, float value);
  void setBool(std::string_view key, bool value);
  void setString(std::string_view key, std::string value);
  // Stores the value with the type it holds: a saved map written back value by value.
  void set(std::string_view key, PrefValue value);

  // Record tables (engine/Records.h): read on first use, changed like values, and
  // committed in the same transaction as the event's preference changes.
  [[nodiscard]] const std::vector<Record>& records(const TableSpec& spec);
  void appendRecord(const TableSpec& spec, Record row);
  void clearRecords(const TableSpec& spec);

  // Commits what is pending. Inside an event the commit happens when the event ends,
  // so an event is never split in two.
  void flush();

  // Events nest; the outermost end commits.
  void beginEvent();
  void endEvent();
  [[nodiscard]] bool inEvent() const { return eventDepth_ > 0; }

  // True while the last commit failed; problem() tells why.
  [[nodiscard]] bool unsaved() const { return problem_ != SaveFault::None; }
  [[nodiscard]] SaveFault problem() const { return problem_; }
  [[nodiscard]] size_t pendingCount() const;
  // Called with why when saving starts failing (or fails for another reason), and with
  // None when it works again.
  void setProblemHandler(std::function<void(SaveFault)> handler);
  // Called once with each notice the backend has for the player (something of the save
  // set aside); notices from before a handler was set are handed to it when it is.
  void setNoticeHandler(std::function<void(const StoreNotice&)> handler);

  [[nodiscard]] const PrefMap& values() const { return values_; }

 private:
  struct Table {
    const TableSpec* spec = nullptr;
    std::vector<Record> rows;
    bool cleared = false;            // pending: the table was emptied
    std::vector<Record> appended;    // pending: rows added since the last commit
  };
  void commitNow();
  Table& table(const TableSpec& spec);
  void passNotices();

  std::unique_ptr<StoreBackend> backend_;
  PrefMap values_;
  PrefMap pending_;
  std::map<std::string, Table, std::less<>> tables_;
  int eventDepth_ = 0;
  SaveFault problem_ = SaveFault::None;
  std::function<void(SaveFault)> onProblem_;
  std::function<void(const StoreNotice&)> onNotice_;
  std::vector<StoreNotice> notices_;  // not yet handed to a handler
};

// RAII event scope: begin on construction, commit on destruction.
class PrefsEvent {
 public:
  explicit PrefsEvent(Preferences& prefs) : prefs_(prefs) { prefs_.beginEvent(); }
  ~PrefsEvent() { prefs_.endEvent(); }
  PrefsEvent(const PrefsEvent&) = delete;
  PrefsEvent& operator=(const PrefsEvent&) = delete;

 private:
  Preferences& prefs_;
};

// Keeps committed values in memory. failNextCommits lets tests simulate a full disk.
class MemoryStore : public StoreBackend {
 public:
  [[nodiscard]] PrefMap loadAll() override { return committed; }
  [[nodiscard]] SaveFault commit(const PrefMap& changes) override;
  [[nodiscard]] SaveFault commit(const PrefMap& changes, const std::vector<TableChange>& tableChanges) override;
  [[nodiscard]] std::vector<Record> loadRecords(const TableSpec& spec) override;

  PrefMap committed;
  std::map<std::string, std::vector<Record>> tables;  // committed rows by table name
  int commits = 0;
  SaveFault failWith = SaveFault::None;  // while set, every commit fails with it
};

}  // namespace engine
