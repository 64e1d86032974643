// SPDX-License-Identifier: MIT
#include "engine/Preferences.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "engine/Log.h"
#include "engine/Records.h"
#include "engine/Saturate.h"

namespace engine {
namespace {

// Keeps typed settings and record tables in memory and writes their changes to a store backend as
// transactions. Reads are answered from memory; a write changes memory at once and also queues the
// change, in pending_ or in its table's appended rows. commitNow sends the queue, right after a
// write or, between beginEvent and endEvent, at the outermost end. A failed commit leaves the
// queue in place for a later one.
Preferences* gInstalled = nullptr;

constexpr const char* kTrueText = "true";
constexpr const char* kFalseText = "false";

std::string_view skipSpace(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i])) != 0) ++i;
  return s.substr(i);
}

// Reads a leading integer the way atoi does: spaces, a sign, digits, then anything.
// Out-of-range values saturate instead of being undefined.
int parseInt(std::string_view text) {
  std::string_view s = skipSpace(text);
  bool negative = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  long long value = 0;
  for (char c : s) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
    // Stopping just past the limit keeps value far from overflowing. The extra one lets
    // "-2147483648" through exactly, while "99999999999" stops after ten digits and is then
    // saturated.
    if (value > static_cast<long long>(INT_MAX) + 1) break;
  }
  return saturate(negative ? -value : value);
}

// Reads a leading decimal number the way atof does; anything unreadable is 0.
float parseFloat(std::string_view text) {
  std::string_view s = skipSpace(text);
  // from_chars accepts a leading minus but not a plus.
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  double value = 0.0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  (void)end;
  if (ec != std::errc()) return 0.0f;
  return static_cast<float>(value);
}

// Only the first four letters are compared, in any case, and other text counts as a number: "TRUE"
// and "2" are true, "0.0" and "yes" are false.
bool parseBool(std::string_view text) {
  std::string_view s = skipSpace(text);
  if (s.size() >= 4) {
    std::string head(s.substr(0, 4));
    for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (head == kTrueText) return true;
  }
  return parseFloat(s) != 0.0f;
}

// Gives the shortest text that reads back as the same float, whatever the locale: 0.1f becomes
// "0.1".
std::string floatToText(float f) {
  char buf[64];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
  if (ec != std::errc()) return "0";
  return std::string(buf, end);
}

}  // namespace

Preferences::Preferences(std::unique_ptr<StoreBackend> backend) : backend_(std::move(backend)) {
  if (!backend_) backend_ = std::make_unique<MemoryStore>();
  try {
    values_ = backend_->loadAll();
  } catch (...) {
    log("preferences: the store could not be read; starting empty");
  }
}

Preferences::~Preferences() {
  if (gInstalled == this) gInstalled = nullptr;
  // The screen that would show a problem is gone by now.
  onProblem_ = nullptr;
  onNotice_ = nullptr;
  // A half-finished event is dropped, exactly as a kill would drop it.
  if (eventDepth_ == 0) commitNow();
}

Preferences& Preferences::shared() {
  if (gInstalled != nullptr) return *gInstalled;
  // Playing on without the store would lose the run silently: a bug to fix, not to hide.
  std::fputs("kurogiri: internal error: the preference store was used before one was installed\n", stderr);
  std::abort();
}

// Keeps a borrowed pointer: the caller owns the object, whose destructor clears the pointer if it
// is still the installed one.
void Preferences::install(Preferences* prefs) { gInstalled = prefs; }

Preferences* Preferences::installed() { return gInstalled; }

// Converts whatever type is stored: true gives 1, the text " 42abc" gives 42, and a missing key
// gives 0. The last line takes the value to be a string, and std::get throws otherwise, so a
// further value type needs its own branch in each getter.
int Preferences::getInt(std::string_view key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return 0;
  const PrefValue& v = it->second;
  if (const int* i = std::get_if<int>(&v)) return *i;
  if (const float* f = std::get_if<float>(&v)) return truncToInt(*f);
  if (const bool* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
  return parseInt(std::get<std::string>(v));
}

float Preferences::getFloat(std::string_view key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return 0.0f;
  const PrefValue& v = it->second;
  if (const int* i = std::get_if<int>(&v)) return static_cast<float>(*i);
  if (const float* f = std::get_if<float>(&v)) return *f;
  if (const bool* b = std::get_if<bool>(&v)) return *b ? 1.0f : 0.0f;
  return parseFloat(std::get<std::string>(v));
}

bool Preferences::getBool(std::string_view key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return false;
  const PrefValue& v = it->second;
  if (const int* i = std::get_if<int>(&v)) return *i != 0;
  if (const float* f = std::get_if<float>(&v)) return *f != 0.0f;
  if (const bool* b = std::get_if<bool>(&v)) return *b;
  return parseBool(std::get<std::string>(v));
}

std::string Preferences::getString(std::string_view key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return {};
  const PrefValue& v = it->second;
  if (const int* i = std::get_if<int>(&v)) return std::to_string(*i);
  if (const float* f = std::get_if<float>(&v)) return floatToText(*f);
  if (const bool* b = std::get_if<bool>(&v)) return *b ? kTrueText : kFalseText;
  return std::get<std::string>(v);
}

bool Preferences::has(std::string_view key) const { return values_.find(key) != values_.end(); }

void Preferences::setInt(std::string_view key, int value) { set(key, value); }
void Preferences::setFloat(std::string_view key, float value) { set(key, value); }
void Preferences::setBool(std::string_view key, bool value) { set(key, value); }
void Preferences::setString(std::string_view key, std::string value) { set(key, std::move(value)); }

// Updates the readable value, then queues it. Equality covers the type too, so an int 1 written
// over a float 1.0 is a change and replaces the stored type.
void Preferences::set(std::string_view key, PrefValue value) {
  // One look-up a map, and a key string made only for a key that is new to it.
  if (const auto it = values_.lower_bound(key); it == values_.end() || values_.key_comp()(key, it->first)) {
    values_.emplace_hint(it, std::string(key), value);
  } else if (it->second == value) {
    return;  // already stored or pending
  } else {
    it->second = value;
  }
  if (const auto it = pending_.lower_bound(key); it == pending_.end() || pending_.key_comp()(key, it->first)) {
    pending_.emplace_hint(it, std::string(key), std::move(value));
  } else {
    // The last write of a key wins: 1 and then 2 within one event commit only 2.
    it->second = std::move(value);
  }
  // Outside an event a write is its own transaction, so nothing shown is ever lost.
  if (eventDepth_ == 0) commitNow();
}

Preferences::Table& Preferences::table(const TableSpec& spec) {
  auto it = tables_.find(std::string_view(spec.name));
  if (it != tables_.end()) return it->second;
  Table t;
  // Only the address is kept, so the spec must outlive this object.
  t.spec = &spec;
  try {
    t.rows = backend_->loadRecords(spec);
  } catch (...) {
    log("preferences: the table %s could not be read; starting it empty", spec.name);
  }
  for (Record& row : t.rows) row = fitRecord(spec, std::move(row));
  passNotices();
  return tables_.emplace(spec.name, std::move(t)).first->second;
}

const std::vector<Record>& Preferences::records(const TableSpec& spec) { return table(spec).rows; }

void Preferences::appendRecord(const TableSpec& spec, Record row) {
  Table& t = table(spec);
  row = fitRecord(spec, std::move(row));
  t.rows.push_back(row);
  t.appended.push_back(std::move(row));
  // Rows run from oldest to newest and are cut at the front: with keepNewest 3, a fourth row drops
  // the first. The queue is cut the same way, so it stays bounded even while commits fail. Zero or
  // less means no limit.
  if (spec.keepNewest > 0) {
    const auto keep = static_cast<size_t>(spec.keepNewest);
    if (t.rows.size() > keep) t.rows.erase(t.rows.begin(), t.rows.end() - static_cast<std::ptrdiff_t>(keep));
    if (t.appended.size() > keep) {
      t.appended.erase(t.appended.begin(), t.appended.end() - static_cast<std::ptrdiff_t>(keep));
    }
  }
  if (eventDepth_ == 0) commitNow();
}

void Preferences::clearRecords(const TableSpec& spec) {
  Table& t = table(spec);
  if (t.rows.empty() && t.appended.empty() && !t.cleared) return;
  t.rows.clear();
  t.appended.clear();
  // The queued rows are dropped because the clear covers them; rows appended after this are stored
  // after the clear, in the same commit.
  t.cleared = true;
  if (eventDepth_ == 0) commitNow();
}

size_t Preferences::pendingCount() const {
  size_t n = pending_.size();
  // A waiting clear counts as one change: two values, three rows and a clear make 6.
  for (const auto& [name, t] : tables_) n += t.appended.size() + (t.cleared ? 1 : 0);
  return n;
}

void Preferences::flush() {
  // Inside an event the outermost end commits anyway; committing now would split it.
  if (eventDepth_ == 0) commitNow();
}

void Preferences::beginEvent() { ++eventDepth_; }

void Preferences::endEvent() {
  // An unmatched end is ignored, so the depth cannot go below zero and upset later events.
  if (eventDepth_ == 0) {
    log("preferences: endEvent without beginEvent");
    return;
  }
  if (--eventDepth_ == 0) commitNow();
}

void Preferences::setProblemHandler(std::function<void(SaveFault)> handler) { onProblem_ = std::move(handler); }

void Preferences::setNoticeHandler(std::function<void(const StoreNotice&)> handler) {
  onNotice_ = std::move(handler);
  passNotices();
}

void Preferences::passNotices() {
  for (StoreNotice& notice : backend_->takeNotices()) notices_.push_back(std::move(notice));
  if (!onNotice_) return;
  const auto handler = onNotice_;  // the handler may replace itself
  // The list is emptied before the handler is called, so a handler that leads back here does not
  // get the same notices again. Without a handler they wait in notices_.
  for (const StoreNotice& notice : std::exchange(notices_, {})) handler(notice);
}

void Preferences::commitNow() {
  std::vector<TableChange> changes;
  for (const auto& [name, t] : tables_) {
    if (t.cleared || !t.appended.empty()) changes.push_back(TableChange{t.spec, t.cleared, t.appended});
  }
  if (pending_.empty() && changes.empty()) return;
  SaveFault fault = SaveFault::None;
  try {
    // The call with tables is used only when a table changed, so a backend without record tables
    // can still save plain values.
    fault = changes.empty() ? backend_->commit(pending_) : backend_->commit(pending_, changes);
  } catch (...) {
    fault = SaveFault::Unexpected;  // no backend of ours throws
  }
  passNotices();
  if (fault == SaveFault::None) {
    pending_.clear();
    for (auto& [name, t] : tables_) {
      t.cleared = false;
      t.appended.clear();
    }
  }
  // Otherwise the changes stay pending and go out with the next commit that works.
  if (fault == problem_) return;
  // Reached only when the outcome differs from the last one: if saving worked before, two equal
  // failures and then a success call the handler twice, once with the fault and once with None.
  problem_ = fault;
  if (fault == SaveFault::None) {
    log("preferences: saving works again");
  } else {
    log("preferences: commit failed: %s", faultName(fault));
  }
  if (onProblem_) {
    const auto handler = onProblem_;  // the handler may replace itself
    handler(problem_);
  }
}

// A backend without tables refuses the whole transaction, plain values included, so that rows are
// not dropped unnoticed.
SaveFault StoreBackend::commit(const PrefMap& changes, const std::vector<TableChange>& tables) {
  if (!tables.empty()) {
    log("preferences: this store keeps no record tables");
    return SaveFault::Unexpected;
  }
  return commit(changes);
}

std::vector<Record> StoreBackend::loadRecords(const TableSpec& /*spec*/) { return {}; }

SaveFault MemoryStore::commit(const PrefMap& changes, const std::vector<TableChange>& tableChanges) {
  // Checked before the rows are touched, so a failing commit changes nothing.
  if (failWith != SaveFault::None) return failWith;
  for (const TableChange& change : tableChanges) {
    auto& rows = tables[change.spec->name];
    if (change.cleared) rows.clear();
    rows.insert(rows.end(), change.appended.begin(), change.appended.end());
    // With keepNewest 5, four stored rows and three appended make 7, so the oldest 2 go. A
    // negative limit turns into a huge size here and trims nothing.
    const auto keep = static_cast<size_t>(change.spec->keepNewest);
    if (keep > 0 && rows.size() > keep) rows.erase(rows.begin(), rows.end() - static_cast<std::ptrdiff_t>(keep));
  }
  // The shorter overload stores the values and counts the commit, so one transaction counts once.
  return commit(changes);
}

std::vector<Record> MemoryStore::loadRecords(const TableSpec& spec) {
  const auto it = tables.find(spec.name);
  return it == tables.end() ? std::vector<Record>{} : it->second;
}

SaveFault MemoryStore::commit(const PrefMap& changes) {
  if (failWith != SaveFault::None) return failWith;
  // Changes are merged in: keys that are not among them keep their committed values.
  for (const auto& [key, value] : changes) committed.insert_or_assign(key, value);
  ++commits;
  return SaveFault::None;
}

}  // namespace engine
