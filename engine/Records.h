// SPDX-License-Identifier: MIT
// Tables of records kept in the same store as the preferences and committed in the
// same transaction: an append-only list (finished runs) or a bounded one that keeps
// only its newest rows (recent texts). The game declares a table's columns once; the
// store creates it, reads it defensively and writes the changes of an event with the
// event's preference changes, so a kill never loses or doubles a record.
#pragma once

#include <string>
#include <vector>

#include "engine/Preferences.h"

namespace engine {

enum class ColumnType { Int, Text };

struct Column {
  const char* name;
  ColumnType type;
};

// A table's name and columns are the program's own constants, never outside input.
struct TableSpec {
  const char* name;
  std::vector<Column> columns;
  int keepNewest = 0;  // > 0: older rows beyond this many are dropped
};

// What one event did to one table: cleared it first (when asked), then appended rows.
struct TableChange {
  const TableSpec* spec = nullptr;
  bool cleared = false;
  std::vector<Record> appended;
};

// Makes a row fit its table: one value per column, of the column's type (a number
// read from text the way a preference is, text from a number), missing ones 0 or "".
// Text is cut at maxText bytes (on a character boundary) and bad UTF-8 replaced.
[[nodiscard]] Record fitRecord(const TableSpec& spec, Record row, size_t maxText = 1000);

}  // namespace engine
