// SPDX-License-Identifier: MIT
#include "game/state/HallOfFame.h"

#include <algorithm>

#include "engine/Preferences.h"
#include "engine/WallClock.h"
#include "game/state/DungeonData.h"
#include "game/state/StoreKeys.h"

using engine::ColumnType;
using engine::Preferences;

namespace {
// Keeps one row per ended run in the preference store and turns the rows into ranked, printable
// text. startRun, enterPlace and recordEnd share three store keys: the starting souls, the last
// place entered and a flag saying the run already has its row. startRun must come before a run's
// recordEnd, because only it lowers that flag. For display, entries() decodes the rows, ranked()
// sorts them, and cells() and line() format one of them.
constexpr const char* kRetiredText = "引退";
constexpr size_t kCauseChars = 12;  // a longer hand-edited cause is cut, to keep a line on screen

Preferences& prefs() { return Preferences::shared(); }

int intAt(const engine::Record& r, size_t i) {
  // get_if gives null when the column holds another type, so a short or mistyped row reads as 0
  // instead of throwing.
  const int* v = i < r.size() ? std::get_if<int>(&r[i]) : nullptr;
  return v != nullptr ? *v : 0;
}

std::string textAt(const engine::Record& r, size_t i) {
  const std::string* v = i < r.size() ? std::get_if<std::string>(&r[i]) : nullptr;
  return v != nullptr ? *v : std::string();
}

// The first n characters of UTF-8 text (the store already made it valid).
std::string firstChars(const std::string& s, size_t n) {
  size_t i = 0;
  size_t chars = 0;
  while (i < s.size() && chars < n) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the character's length, so a cut never splits one: "引退" with n = 1 stops
    // at byte 3 and returns "引…".
    i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    ++chars;
  }
  // Text of exactly n characters ends here too and gets no ellipsis.
  if (i >= s.size()) return s;
  return s.substr(0, i) + "…";
}
}  // namespace

const engine::TableSpec& HallOfFame::table() {
  // Column order is a contract: recordEnd writes the values and entries() reads them back by
  // position, so all three must change together.
  static const engine::TableSpec spec{"hall_of_fame",
                                      {{"days", ColumnType::Int},
                                       {"job", ColumnType::Int},
                                       {"level", ColumnType::Int},
                                       {"souls", ColumnType::Int},
                                       {"ended_on", ColumnType::Text},
                                       {"ending", ColumnType::Int},
                                       {"cause", ColumnType::Text}},
                                      0};
  return spec;
}

void HallOfFame::startRun() {
  prefs().setInt(storekey::kRunStartSouls, DungeonData::getTamashi());
  prefs().setBool(storekey::kRunRecorded, false);
  // Without this, a death before the first place is entered would be blamed on the previous run's
  // last place.
  prefs().setString(storekey::kRunPlace, "");
}

void HallOfFame::enterPlace(const std::string& name) { prefs().setString(storekey::kRunPlace, name); }

void HallOfFame::recordEnd(bool retired) {
  // Only ever raised, so a second call for the same run changes nothing.
  DungeonData::setRecord(DungeonData::getDay());
  if (prefs().getBool(storekey::kRunRecorded)) return;
  // Retirement outranks a battle, and a battle outranks the place, which is the default when
  // neither applies.
  Ending ending = Ending::Place;
  std::string cause = prefs().getString(storekey::kRunPlace);
  if (retired) {
    ending = Ending::Retired;
    cause.clear();
  } else if (prefs().getBool(storekey::kBattle)) {
    ending = Ending::Battle;
    cause = DungeonData::getMonsterName(DungeonData::getNowMonsterID());
  }
  // A save from before runs were recorded has no starting balance: nothing is claimed.
  const long long gained = prefs().has(storekey::kRunStartSouls) ? static_cast<long long>(DungeonData::getTamashi()) -
                                                                       prefs().getInt(storekey::kRunStartSouls)
                                                                 : 0;
  // Starting with 300 souls and ending with 450 records 150; ending with 200 gives -100, recorded
  // as 0. The subtraction is done in long long because two extreme ints could overflow.
  const int souls = static_cast<int>(std::clamp<long long>(gained, 0, INT32_MAX));
  prefs().appendRecord(table(), {DungeonData::getDay(), DungeonData::getJob(), DungeonData::getLv(), souls,
                                 engine::dateText(engine::localNow()), static_cast<int>(ending), cause});
  // Raised only after the row is appended, so a set flag means the append was already made.
  prefs().setBool(storekey::kRunRecorded, true);
}

std::vector<HallOfFame::Entry> HallOfFame::entries() {
  std::vector<Entry> out;
  int order = 0;
  for (const engine::Record& r : prefs().records(table())) {
    Entry e;
    e.days = intAt(r, 0);
    e.job = intAt(r, 1);
    e.level = intAt(r, 2);
    e.souls = intAt(r, 3);
    e.date = textAt(r, 4);
    const int ending = intAt(r, 5);
    // The range is checked before the cast, so an unknown number becomes Place and never an Ending
    // without a name.
    e.ending = (ending >= 0 && ending <= 2) ? static_cast<Ending>(ending) : Ending::Place;
    e.cause = textAt(r, 6);
    e.order = order++;
    out.push_back(std::move(e));
  }
  return out;
}

std::vector<HallOfFame::Entry> HallOfFame::ranked() {
  std::vector<Entry> all = entries();
  // Equal days and souls fall through to order, which is unique within entries(), so no two rows
  // tie.
  std::stable_sort(all.begin(), all.end(), [](const Entry& a, const Entry& b) {
    if (a.days != b.days) return a.days > b.days;
    if (a.souls != b.souls) return a.souls > b.souls;
    return a.order < b.order;
  });
  return all;
}

std::string HallOfFame::endingText(const Entry& e) {
  if (e.ending == Ending::Retired) return kRetiredText;
  // Cut before the ending is attached, so a long cause still keeps its verb. An empty cause reads
  // "闇" for battles and places alike.
  const std::string cause = e.cause.empty() ? "闇" : firstChars(e.cause, kCauseChars);
  return e.ending == Ending::Battle ? cause + "に敗れる" : cause + "で死す";
}

std::vector<std::string> HallOfFame::cells(int rank, const Entry& e) {
  std::vector<std::string> out{rank > 0 ? std::to_string(rank) + "位" : "今回",
                               std::to_string(e.days) + "日",
                               DungeonData::getJobName(e.job),
                               "Lv " + std::to_string(e.level),
                               "欠片 " + std::to_string(e.souls),
                               endingText(e)};
  // A row without a date has six cells instead of seven, so callers must not count on a fixed
  // width. "YYYY-MM-DD" is exactly ten characters and passes uncut.
  if (!e.date.empty()) out.push_back(firstChars(e.date, 10));
  return out;
}

std::string HallOfFame::line(int rank, const Entry& e) {
  std::string s;
  for (const std::string& cell : cells(rank, e)) s += (s.empty() ? "" : "  ") + cell;
  return s;
}
