// SPDX-License-Identifier: MIT
// The hall of fame: every finished run (a death or a retirement) as one record of its
// own table in the save, written in the same event as the end of the run. What killed
// is noted as the run goes (the place entered; a battle's enemy is read at the end).
// Showing the records is HallOfFamePanel's job.
#pragma once

#include <string>
#include <vector>

#include "engine/Records.h"

class HallOfFame {
 public:
  // How a run ended.
  enum class Ending { Battle = 0, Place = 1, Retired = 2 };

  struct Entry {
    int days = 0;
    int job = 0;
    int level = 0;
    int souls = 0;       // souls gained during the run
    std::string date;    // "YYYY-MM-DD", local time
    Ending ending = Ending::Place;
    std::string cause;   // the enemy or the place; "" for a retirement
    int order = 0;       // 0 for the first run recorded, counting up
  };

  HallOfFame() = delete;

  [[nodiscard]] static const engine::TableSpec& table();

  // A new run begins: remembers the souls it starts with.
  static void startRun();
  // The player entered a place of the map (what a death outside battle is blamed on).
  static void enterPlace(const std::string& name);
  // The run has ended: offers its days as the best record and writes its row of the
  // hall of fame, once; later calls for the same run do nothing. Called in the event
  // that ends the run, so a kill on its last screen cannot lose it.
  static void recordEnd(bool retired);

  // Every record in the order the runs ended.
  [[nodiscard]] static std::vector<Entry> entries();
  // Best first: more days, then more souls, then the earlier run.
  [[nodiscard]] static std::vector<Entry> ranked();
  // "引退", or what killed the character.
  [[nodiscard]] static std::string endingText(const Entry& e);
  // One row of the table: rank (0 for none: "今回"), days, job, level, souls, ending
  // and date, a cell each; line() is the row as one line of text.
  [[nodiscard]] static std::vector<std::string> cells(int rank, const Entry& e);
  [[nodiscard]] static std::string line(int rank, const Entry& e);

  static constexpr size_t kShown = 10;
};
