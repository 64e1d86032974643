// The preference store's file on disk: one SQLite table "prefs" (key, kind, value).
// Opening checks the file before play starts: a store held by another running copy is
// refused, a corrupt or foreign file is moved aside and a fresh store begins, and a
// read-only or full store still opens, with commits reporting why they fail.
#pragma once

#include <memory>
#include <string>

#include "engine/Preferences.h"

namespace engine {

struct SqliteOptions {
  int busyTimeoutMs = 200;
  int maxPageCount = 0;  // > 0 caps the file size (used to simulate a full disk)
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
  std::string message;                    // one line for the player; "" when Ok
  std::string movedTo;                    // where a corrupt file was moved (Recovered)
};

[[nodiscard]] StoreOpenResult openSqliteStore(const std::string& path, const SqliteOptions& options = {});

}  // namespace engine
