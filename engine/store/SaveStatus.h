// SPDX-License-Identifier: MIT
// What happened to the save, as the engine reports it: why saving fails, what was
// wrong with a save that could not be read, what the store set aside on its own. The
// words the player reads are the game's (game/text/SaveMessages.h); the engine holds none.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

// Why a commit, or the store as a whole, cannot write.
enum class SaveFault : std::uint8_t {
  None,
  DiskFull,
  ReadOnly,
  IoError,
  InUse,    // another program holds the file
  Damaged,  // the file is not a sound database
  NoMemory,
  Unexpected,
};

// The fault's name for the log (not for the player).
[[nodiscard]] constexpr const char* faultName(SaveFault f) {
  switch (f) {
    case SaveFault::None:
      return "none";
    case SaveFault::DiskFull:
      return "disk full";
    case SaveFault::ReadOnly:
      return "read-only";
    case SaveFault::IoError:
      return "I/O error";
    case SaveFault::InUse:
      return "in use";
    case SaveFault::Damaged:
      return "damaged";
    case SaveFault::NoMemory:
      return "out of memory";
    case SaveFault::Unexpected:
      return "unexpected error";
  }
  return "unknown";
}

// What was wrong with a save that had to be moved aside.
enum class SaveDamage : std::uint8_t {
  None,
  Broken,       // SQLite cannot read it as a database
  FailedCheck,  // it reads, but its own check fails
  NotOurs,      // a database of something else
  WrongShape,   // our table's name with other columns
};

// Something of the save the store set aside by itself while it was read or written,
// told to the player once.
struct StoreNotice {
  enum class Kind : std::uint8_t {
    TableRenamed,  // a record table the game cannot use, kept under another name
    ViewRemoved,   // a view, index or trigger named like a record table, removed
    IndexRemoved,
    TriggerRemoved,
  };
  Kind kind = Kind::TableRenamed;
  std::string table;  // the record table's name
  std::string aside;  // the name it is kept under (TableRenamed)
  friend bool operator==(const StoreNotice&, const StoreNotice&) = default;
};

}  // namespace engine
