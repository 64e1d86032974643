// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <thread>
#include <vector>

#include "engine/store/SqliteStore.h"
#include "engine/WallClock.h"
#include "game/state/StoreKeys.h"
#include "tests/engine/StoreTestSupport.h"

namespace engine {
// Lets failures name the status instead of printing its bytes.
void PrintTo(StoreOpenResult::Status s, std::ostream* os);
}  // namespace engine

namespace {

using engine::openSqliteStore;
using engine::Preferences;
using engine::PrefMap;
using engine::PrefValue;
using engine::SqliteOptions;
using engine::SqliteStore;
using engine::StoreOpenResult;
using Status = StoreOpenResult::Status;
using storetest::readFile;
using storetest::TempDir;
using storetest::kDiskFull;
using storetest::writeFile;
constexpr engine::SaveFault kReadOnly = engine::SaveFault::ReadOnly;
// Serves as both user id and group id: the permission tests hand the folder and file to it, then
// the child switches to it.
constexpr uid_t kNobody = 65534;

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// newly added status. The "?" is reached just by a value outside the enumerators.
const char* statusName(Status s) {
  switch (s) {
    case Status::Ok:
      return "Ok";
    case Status::Recovered:
      return "Recovered";
    case Status::Unsaved:
      return "Unsaved";
    case Status::Locked:
      return "Locked";
    case Status::Failed:
      return "Failed";
  }
  return "?";
}

}  // namespace

// GoogleTest finds this overload by argument-dependent lookup, because Status is nested in a class
// of namespace engine. It therefore has to be defined outside the unnamed namespace, which is
// closed before it and opened again after it.
void engine::PrintTo(StoreOpenResult::Status s, std::ostream* os) { *os << statusName(s); }

namespace {

// Directory iteration has no set order, so the names are sorted to let two listings be compared
// with ==. A folder that cannot be opened gives an empty list through ec instead of an exception.
std::vector<std::string> listDir(const std::string& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Makes a database the store did not write, for the foreign-file cases.
void makeDatabase(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  // A failed ASSERT here returns from this helper, not from the test that called it. A caller has
  // to look at HasFatalFailure() before going on, as the bad-file test does.
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// Runs body in a forked child and returns what it reported: "" when every check held.
std::string inChild(const std::function<std::string()>& body) {
  int fds[2];
  if (pipe(fds) != 0) return "pipe failed";
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    // GoogleTest failures recorded in the child would stay in the child's memory, so the body
    // describes its first problem in a string and the pipe carries that to the parent.
    const std::string report = body();
    if (!report.empty() && write(fds[1], report.data(), report.size()) < 0) _exit(2);
    // _exit skips destructors of the parent's copied objects, exit handlers and stdio flushing. A
    // plain return would let the child carry on running the rest of the test program.
    _exit(0);
  }
  // The parent must drop its own write end, or the read loop below would never see end of file
  // once the child is gone.
  close(fds[1]);
  std::string report;
  char buf[512];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) report.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  // The wait comes after the pipe is drained, so a child with a long report cannot block on a full
  // pipe while the parent waits for it.
  waitpid(pid, &status, 0);
  // A child that crashes before reporting would otherwise leave an empty report, which callers
  // take as success.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) report += " (child ended abnormally)";
  return report;
}

class SqliteStoreTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so no test goes on with an empty
  // folder path.
  void SetUp() override { ASSERT_FALSE(dir.path().empty()); }

  // Hands back the raw result without judging it, for tests that expect a status other than Ok.
  StoreOpenResult open(const SqliteOptions& options = {}) { return openSqliteStore(path, options); }

  // Opens the file and expects it to open as it was.
  std::unique_ptr<Preferences> openPrefs() {
    // The status check is non-fatal, so a store with the wrong status but a backend is still
    // returned and the test goes on. Without a backend the result is null, which callers must
    // assert on before use.
    StoreOpenResult r = open();
    EXPECT_EQ(r.status, Status::Ok) << statusName(r.status) << ": " << engine::faultName(r.fault);
    if (!r.backend) return nullptr;
    return std::make_unique<Preferences>(std::move(r.backend));
  }

  [[nodiscard]] std::vector<std::string> corruptCopies() const {
    std::vector<std::string> found;
    // The match is on any part of the name, so a log file moved along with its database is listed
    // too.
    for (const auto& name : listDir(dir.path())) {
      if (name.find(".corrupt-") != std::string::npos) found.push_back(name);
    }
    return found;
  }

  TempDir dir;
  // Members are initialised in declaration order, and this one calls dir.file(), so it must stay
  // below dir.
  std::string path = dir.file("save.db");
};

TEST_F(SqliteStoreTest, EveryTypeRoundTripsAcrossReopen) {
  // The values sit at the edges of their types: the int limits, the smallest normal float, an
  // empty string and non-ASCII text. The "bytes" entry passes its length 3 explicitly, because the
  // constructor without a length would stop at the zero byte.
  const PrefMap written{
      {storekey::kLevel, 99},
      {storekey::kSouls, INT_MIN},
      {storekey::kMoney, INT_MAX},
      {storekey::kVolume, 0.5f},
      {"f_tiny", FLT_MIN},
      {"f_neg", -1234.5678f},
      {storekey::kContinue, true},
      {storekey::kFirstGame, false},
      {storekey::indexed(storekey::kTextLine, 0), std::string("闇の底に辿り着いた。^眠りますか？")},
      {storekey::kSubPicture, std::string("")},
      {"bytes", std::string("a\0b", 3)},
      {storekey::kChest, 2},
      {storekey::kChambersLeft, -1},
  };
  {
    auto prefs = openPrefs();
    ASSERT_TRUE(prefs);
    // Declared after prefs, so it is destroyed first: the event ends while the store is still
    // open, and then the store closes.
    engine::PrefsEvent event(*prefs);
    for (const auto& [key, value] : written) prefs->set(key, value);
  }
  auto prefs = openPrefs();
  ASSERT_TRUE(prefs);
  // The values are variants, and variant equality compares the held type as well as the value, so
  // an int 1 returned for a bool true would fail here.
  EXPECT_EQ(prefs->values(), written) << "every value comes back with its type";
  // Reads that do not match what is stored: a missing key gives 0 or "", a float read as an int
  // gives 0, and the int 2 read as a string gives "2".
  EXPECT_EQ(prefs->getInt(storekey::kExperience), 0);
  EXPECT_EQ(prefs->getString(storekey::kBattleText), "");
  EXPECT_EQ(prefs->getInt(storekey::kVolume), 0);
  EXPECT_EQ(prefs->getString(storekey::kChest), "2");

  // A key written again with another type keeps only the new one.
  prefs->setString(storekey::kLevel, "12");
  // The old store has to be closed before the reopen, since a second open in the same process is
  // refused as Locked.
  prefs.reset();
  prefs = openPrefs();
  ASSERT_TRUE(prefs);
  EXPECT_EQ(prefs->values().at(storekey::kLevel), PrefValue(std::string("12")));
  EXPECT_EQ(prefs->getInt(storekey::kLevel), 12);
}

TEST_F(SqliteStoreTest, TheLogIsWrittenOverItsOwnPagesAndStaysBounded) {
  auto prefs = openPrefs();
  ASSERT_TRUE(prefs);
  const std::string log = path + "-wal";
  constexpr int kEvents = 700;  // the log is folded in at least twice on the way
  // Upper bound for the log in bytes: a 32-byte WAL header plus 272 frames, each a 4096-byte page
  // with a 24-byte frame header. That is 272 * 4120 + 32 = 1120672.
  constexpr std::uintmax_t kMostBytes = (256 + 16) * (4096 + 24) + 32;
  std::uintmax_t largest = 0, smallestAfterLargest = UINTMAX_MAX;
  for (int i = 0; i < kEvents; ++i) {
    // No PrefsEvent is open, so each call is saved on its own and the log size can be measured
    // after every one.
    prefs->setInt(storekey::kDay, i);
    const std::uintmax_t bytes = std::filesystem::file_size(log);
    // A new maximum throws away the minimum gathered so far, so the minimum covers just the sizes
    // seen after the last growth. If the log grew on the final pass, the minimum would still be
    // UINTMAX_MAX and the equality check below would fail; a log that shrank would fail it too.
    if (bytes > largest) {
      largest = bytes;
      smallestAfterLargest = UINTMAX_MAX;
    } else {
      smallestAfterLargest = std::min(smallestAfterLargest, bytes);
    }
  }
  EXPECT_LE(largest, kMostBytes);
  // Grown once to its size and kept there: later commits write over it, never growing
  // the file again (which costs the disk a second write each time).
  EXPECT_EQ(smallestAfterLargest, largest);
  prefs.reset();
  prefs = openPrefs();
  ASSERT_TRUE(prefs);
  EXPECT_EQ(prefs->getInt(storekey::kDay), kEvents - 1);
}

// A new log is laid out ahead of its frames on a disk with room, so the commits that
// follow write over room it has. What a kill leaves (the file and its log as they are,
// with the zeros ahead) opens with every press in it.
TEST_F(SqliteStoreTest, ALogLaidOutAheadOfItsFramesLosesNothingToAKill) {
  auto prefs = openPrefs();
  ASSERT_TRUE(prefs);
  constexpr int kFrame = 4096 + 24;
  for (int i = 0; i < 5; ++i) {
    // The event ends with each turn of the loop, so the five presses are five separate commits.
    engine::PrefsEvent event(*prefs);
    prefs->setInt(storekey::kDay, i);
    prefs->setString(storekey::indexed(storekey::kTextLine, 0), std::string(300, static_cast<char>('a' + i)));
  }
  // The threshold is 32 + 16 * 4120 = 65952 bytes. Five presses of at most two pages need ten
  // frames, or 41232 bytes, so a log above the threshold must hold room nobody has written to yet.
  const std::uintmax_t laidOut = std::filesystem::file_size(path + "-wal");
  EXPECT_GT(laidOut, 32u + 16u * kFrame) << "five presses of one or two pages each, and room ahead";
  const PrefMap shown = prefs->values();

  // The files are copied while prefs is still open, so nothing done on closing has touched them,
  // just as after a kill. The copy has its own path, which keeps it clear of the store that is
  // still running.
  TempDir copy;
  const std::string copied = (copy.path() / "copy.db").string();
  writeFile(copied, readFile(path));
  // SQLite looks for the log under the database's name plus "-wal", so the copied log has to
  // follow the new name.
  writeFile(copied + "-wal", readFile(path + "-wal"));
  StoreOpenResult r = openSqliteStore(copied);
  ASSERT_EQ(r.status, Status::Ok) << engine::faultName(r.fault);
  EXPECT_EQ(Preferences(std::move(r.backend)).values(), shown);
}

bool sqliteToolPresent() { return std::system("command -v sqlite3 >/dev/null 2>&1") == 0; }

std::string runTool(const std::string& file, const std::string& sql) {
  // The shell sees the SQL inside double quotes, so it may hold single quotes but no double
  // quotes, dollar signs or backticks. Error output is merged into the result, so an SQL error
  // shows up in the comparison.
  const std::string command = "sqlite3 -batch '" + file + "' \"" + sql + "\" 2>&1";
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[256];
    while (fgets(buf, sizeof buf, p) != nullptr) out += buf;
    pclose(p);
  }
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

TEST_F(SqliteStoreTest, APlayerCanReadAndEditTheSaveWithTheSqliteTool) {
  if (!sqliteToolPresent()) GTEST_SKIP() << "sqlite3 tool not installed";
  {
    // The inner scope ends the event and closes the store before the tool opens the file.
    auto prefs = openPrefs();
    ASSERT_TRUE(prefs);
    engine::PrefsEvent event(*prefs);
    prefs->setInt(storekey::kLevel, 7);
    prefs->setFloat(storekey::kVolume, 0.5f);
    prefs->setBool(storekey::kBattle, true);
    prefs->setString(storekey::kBattleText, "斬った^外れた");
  }
  // WAL mode is recorded in the database file itself, so another program opening it reports the
  // same mode.
  EXPECT_EQ(runTool(path, "PRAGMA journal_mode"), "wal");
  // The key is spelled out instead of taken from storekey, which pins the name as it stands on
  // disk. The tool's default output puts "|" between columns.
  EXPECT_EQ(runTool(path, "SELECT kind, value FROM prefs WHERE key = 'LV'"), "int|7");
  EXPECT_EQ(runTool(path, "SELECT kind, value FROM prefs WHERE key = 'VOLUME'"), "float|0.5");
  EXPECT_EQ(runTool(path, "SELECT kind, value FROM prefs WHERE key = 'isBattle'"), "bool|1");
  EXPECT_EQ(runTool(path, "SELECT kind, value FROM prefs WHERE key = 'BT'"), "string|斬った^外れた");

  // Hand edits come back through the kinds, even a number typed as text.
  EXPECT_EQ(runTool(path, "UPDATE prefs SET value = '42' WHERE key = 'LV'; "
                          "INSERT INTO prefs VALUES ('MONEY', 'mystery', 300)"),
            "");
  auto prefs = openPrefs();
  ASSERT_TRUE(prefs);
  // The text '42' under kind "int" is read as the int 42, and a row with the unknown kind
  // "mystery" takes its type from the stored number, giving the int 300.
  EXPECT_EQ(prefs->values().at(storekey::kLevel), PrefValue(42));
  EXPECT_EQ(prefs->values().at(storekey::kMoney), PrefValue(300));
}

// The child of the crash test: plays events until it is killed. Each event writes
// every key and the counter with the event's number.
constexpr int kKeysPerEvent = 40;
// Exit code that tells a child which never got going from one that was killed; the crash test
// prints it when the child ends by itself.
constexpr int kChildCannotOpen = 3;

std::string eventKey(int i) { return "key" + std::to_string(i); }

[[noreturn]] void playEventsUntilKilled(const std::string& path, int readyFd) {
  StoreOpenResult r = openSqliteStore(path);
  if (r.status != Status::Ok) _exit(kChildCannotOpen);
  Preferences prefs(std::move(r.backend));
  const char byte = 1;
  // The byte is sent after the open has succeeded, so a parent that has read it knows that event
  // writing is about to begin.
  if (write(readyFd, &byte, 1) != 1) _exit(kChildCannotOpen);
  // Numbering goes on from the last committed event, so the counter keeps rising over all rounds.
  // A fresh store reads 0 and starts with event 1.
  for (int n = prefs.getInt("counter") + 1;; ++n) {
    // Lives for one turn of the loop, so the 40 keys and the counter are committed together when
    // it is destroyed. Without it each set would be saved alone and a kill could leave a mix of
    // two events.
    engine::PrefsEvent event(prefs);
    for (int k = 0; k < kKeysPerEvent; ++k) prefs.setInt(eventKey(k), n);
    prefs.setInt("counter", n);
  }
}

TEST_F(SqliteStoreTest, KillingAPlayingProcessNeverLeavesHalfAnEvent) {
  constexpr int kKills = 250;
  constexpr int kMaxDelayMicros = 3000;
  // The fixed seed repeats the same series of delays on every run, although where a kill lands
  // still depends on scheduling.
  std::mt19937 rng(20240611);
  std::uniform_int_distribution<int> delay(0, kMaxDelayMicros);
  int counter = 0;
  int advanced = 0;
  for (int round = 0; round < kKills; ++round) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(ready[0]);
      playEventsUntilKilled(path, ready[1]);
    }
    // With the parent's write end closed, a child that exits before sending its byte makes the
    // read below return 0 instead of blocking forever.
    close(ready[1]);
    // Every other kill is timed from the moment the store is open, so most of those land
    // in the middle of a commit; the rest also land while the store is opening.
    if (round % 2 == 0) {
      char byte = 0;
      ASSERT_EQ(read(ready[0], &byte, 1), 1) << "round " << round << ": the child could not open the store";
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delay(rng)));
    kill(pid, SIGKILL);
    // Closed after the kill, so that in the rounds that do not wait, the child does not write its
    // byte into a pipe without a reader.
    close(ready[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // The child loops without end, so anything but death by signal means it left through one of
    // its _exit calls.
    ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the child ended by itself, code "
                                     << WEXITSTATUS(status);

    // Opening after the kill has to succeed as plain Ok, with no recovery by moving the file
    // aside. The result goes out of scope at the end of the round, which closes the store before
    // the next child opens it.
    StoreOpenResult r = open();
    ASSERT_EQ(r.status, Status::Ok) << "round " << round << ": " << engine::faultName(r.fault);
    const PrefMap values = r.backend->loadAll();
    const auto it = values.find("counter");
    // A missing counter is allowed, since the kill may land before the first event is committed.
    const int now = (it == values.end()) ? 0 : std::get<int>(it->second);
    // An event seen in an earlier round must still be there, so the number may stay the same but
    // not drop.
    ASSERT_GE(now, counter) << "round " << round << ": the counter went backwards";
    for (int k = 0; k < kKeysPerEvent; ++k) {
      const auto v = values.find(eventKey(k));
      // The counter decides what all the other keys must hold. With the counter at 17, key0 to
      // key39 must all be 17; a single 16 or 18 would mean that part of an event was saved. With
      // no counter, none of the keys may exist.
      if (now == 0) {
        ASSERT_EQ(v, values.end()) << "round " << round << ": " << eventKey(k) << " written before any event ended";
      } else {
        ASSERT_NE(v, values.end()) << "round " << round << ": " << eventKey(k) << " missing";
        ASSERT_EQ(v->second, PrefValue(now)) << "round " << round << ": " << eventKey(k) << " is from another event";
      }
    }
    // Counts rounds in which the child committed something new. The check after the loop wants at
    // least 250 / 10 = 25 of them.
    if (now > counter) ++advanced;
    counter = now;
  }
  // Enough kills must land while events are being written for the test to mean anything.
  EXPECT_GE(advanced, kKills / 10) << "events committed: " << counter;
  EXPECT_TRUE(corruptCopies().empty());
  std::printf("[ crash    ] %d kills, %d after new events, %d events committed\n", kKills, advanced, counter);
}

// A real store big enough to span many pages, for the truncation case.
void writeBigStore(const std::string& path) {
  StoreOpenResult r = openSqliteStore(path);
  ASSERT_EQ(r.status, Status::Ok);
  Preferences prefs(std::move(r.backend));
  // Destroyed before prefs, so all 300 texts go in as one commit and the store is closed on
  // return. The caller can then cut the file. The texts alone take 60000 bytes, more than fourteen
  // 4096-byte pages.
  engine::PrefsEvent event(prefs);
  for (int i = 0; i < 300; ++i) prefs.setString("text" + std::to_string(i), std::string(200, static_cast<char>('a' + i % 26)));
}

struct BadFile {
  // Becomes part of the GoogleTest test name, so it must be unique in the suite and made of
  // letters and digits.
  const char* name;
  std::function<void(const std::string& path)> make;
};

class SqliteStoreBadFile : public SqliteStoreTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(SqliteStoreBadFile, IsMovedAsideAndAFreshStoreStarts) {
  GetParam().make(path);
  // The make functions use helpers whose ASSERTs return just from themselves, so a failed setup is
  // caught here before the half-made file is tested.
  if (HasFatalFailure()) return;
  const std::string original = readFile(path);
  const bool hadLog = std::filesystem::exists(path + "-wal");
  const std::string originalLog = hadLog ? readFile(path + "-wal") : "";

  StoreOpenResult r = open();
  ASSERT_EQ(r.status, Status::Recovered) << statusName(r.status) << ": " << engine::faultName(r.fault);
  ASSERT_FALSE(r.movedTo.empty());
  EXPECT_NE(r.damage, engine::SaveDamage::None);
  // rfind with position 0 can match just at the start, so this is a "begins with" test.
  EXPECT_EQ(r.movedTo.rfind(path + ".corrupt-", 0), 0u) << r.movedTo;
  // Compared inside EXPECT_TRUE so that a mismatch does not print kilobytes of binary data.
  EXPECT_TRUE(readFile(r.movedTo) == original) << "the damaged file is kept exactly as it was";
  if (hadLog) {
    EXPECT_TRUE(readFile(r.movedTo + "-wal") == originalLog);
  }
  ASSERT_TRUE(r.backend);
  EXPECT_TRUE(r.backend->loadAll().empty());

  {
    // Takes the backend out of r, but r.movedTo stays usable for the last check. The scope closes
    // the store so that openPrefs can reopen it.
    Preferences prefs(std::move(r.backend));
    prefs.setInt(storekey::kLevel, 3);
    EXPECT_FALSE(prefs.unsaved()) << engine::faultName(prefs.problem());
  }
  auto prefs = openPrefs();
  ASSERT_TRUE(prefs);
  EXPECT_EQ(prefs->getInt(storekey::kLevel), 3);
  EXPECT_TRUE(std::filesystem::exists(r.movedTo)) << "the moved file must survive the fresh store";
}

std::string randomBytes(size_t n) {
  // A fixed seed gives the same bytes on each call, so a test can call this again to get the
  // expected contents instead of keeping them.
  std::mt19937 rng(7);
  std::string bytes(n, '\0');
  for (char& c : bytes) c = static_cast<char>(rng() & 0xff);
  return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SqliteStoreBadFile,
    ::testing::Values(
        BadFile{"Garbage", [](const std::string& p) { writeFile(p, randomBytes(8192)); }},
        BadFile{"ShortText", [](const std::string& p) { writeFile(p, "this is not a save\n"); }},
        BadFile{"GarbageWithLogFiles",
                [](const std::string& p) {
                  writeFile(p, randomBytes(4096));
                  writeFile(p + "-wal", randomBytes(5000));
                  writeFile(p + "-shm", randomBytes(300));
                }},
        BadFile{"TruncatedStore",
                [](const std::string& p) {
                  writeBigStore(p);
                  const auto size = std::filesystem::file_size(p);
                  // The front half keeps a valid SQLite header, so the file looks like a database
                  // whose later pages are gone.
                  std::filesystem::resize_file(p, size / 2);
                }},
        BadFile{"HeaderOnly",
                [](const std::string& p) {
                  writeBigStore(p);
                  // 100 bytes is exactly the SQLite database header, with nothing of the first
                  // page after it.
                  std::filesystem::resize_file(p, 100);
                }},
        BadFile{"AnotherTableLayout",
                [](const std::string& p) {
                  // The table name matches the store's, but the key and kind columns are absent,
                  // so the name alone must not be enough to accept a file.
                  makeDatabase(p, "CREATE TABLE prefs (name TEXT, value); INSERT INTO prefs VALUES ('LV', 9);");
                }},
        BadFile{"AnotherProgramsDatabase",
                [](const std::string& p) { makeDatabase(p, "CREATE TABLE scores (who TEXT, points INTEGER);"); }},
        BadFile{"ViewNamedPrefs",
                [](const std::string& p) { makeDatabase(p, "CREATE VIEW prefs AS SELECT 'LV' AS key, 'int' AS kind, 1 AS value;"); }}),
    [](const ::testing::TestParamInfo<BadFile>& i) { return std::string(i.param.name); });

TEST_F(SqliteStoreTest, AnEmptyFileIsAFreshStore) {
  // SQLite treats a zero-length file as a new database, so this must open as Ok and not be moved
  // aside as damaged.
  writeFile(path, "");
  auto prefs = openPrefs();
  ASSERT_TRUE(prefs);
  EXPECT_TRUE(prefs->values().empty());
  prefs->setInt(storekey::kLevel, 1);
  EXPECT_FALSE(prefs->unsaved());
  EXPECT_TRUE(corruptCopies().empty());
}

TEST_F(SqliteStoreTest, MovingAsideNeverOverwritesAnEarlierCopy) {
  // An earlier damaged copy under the very name this second would take, and the next few.
  engine::FixedWallClock clock({2027, 1, 3, 23, 59, 58});
  std::vector<std::string> earlier;
  for (int s = 0; s < 4; ++s) {
    // The first name has no number and later ones count from 2: s = 0 gives "...-235958", s = 1
    // gives "...-235958-2" and s = 3 gives "...-235958-4". All four are taken, so the move has to
    // find another name.
    earlier.push_back(path + ".corrupt-20270103-235958" + (s == 0 ? "" : "-" + std::to_string(s + 1)));
    writeFile(earlier.back(), "earlier copy " + std::to_string(s));
  }
  writeFile(path, randomBytes(4096));
  StoreOpenResult r = open();
  ASSERT_EQ(r.status, Status::Recovered) << engine::faultName(r.fault);
  // The exact new name is left open: it must differ from the four taken ones and, by the next
  // check, begin with the clock's date and time.
  EXPECT_EQ(std::find(earlier.begin(), earlier.end(), r.movedTo), earlier.end()) << r.movedTo;
  EXPECT_EQ(r.movedTo.rfind(path + ".corrupt-20270103-235958", 0), 0u) << r.movedTo;
  EXPECT_TRUE(readFile(r.movedTo) == randomBytes(4096));
  for (int s = 0; s < 4; ++s) {
    EXPECT_EQ(readFile(earlier[static_cast<size_t>(s)]), "earlier copy " + std::to_string(s));
  }
}

TEST_F(SqliteStoreTest, ASecondRunningCopyIsRefused) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(ready[0]);
    StoreOpenResult r = openSqliteStore(path);
    if (r.status != Status::Ok) _exit(kChildCannotOpen);
    Preferences prefs(std::move(r.backend));
    // Written before the ready byte, so it is already saved when the parent kills this process;
    // the parent reads it back later.
    prefs.setString("who", "first copy");
    const char byte = 1;
    if (write(ready[1], &byte, 1) != 1) _exit(2);
    // Keeps the store open until the parent kills the child. Leaving the block would run the rest
    // of the test in two processes.
    for (;;) pause();
  }
  close(ready[1]);
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the first copy did not start";
  close(ready[0]);

  StoreOpenResult second = open();
  EXPECT_EQ(second.status, Status::Locked) << statusName(second.status) << ": " << engine::faultName(second.fault);
  EXPECT_EQ(second.fault, engine::SaveFault::InUse);
  EXPECT_FALSE(second.backend);

  kill(pid, SIGKILL);
  // Waiting makes sure the first process is really gone, and its hold on the file with it, before
  // the next open.
  waitpid(pid, nullptr, 0);
  {
    auto prefs = openPrefs();
    ASSERT_TRUE(prefs);
    EXPECT_EQ(prefs->getString("who"), "first copy");

    // Within one process a second open is refused the same way.
    StoreOpenResult again = open();
    // prefs from the lines above is still alive here, which is what makes this open a second one.
    EXPECT_EQ(again.status, Status::Locked) << statusName(again.status) << ": " << engine::faultName(again.fault);
  }
  EXPECT_TRUE(corruptCopies().empty());
}

TEST_F(SqliteStoreTest, ReadOnlyOpenReadsButNeverWrites) {
  {
    auto prefs = openPrefs();
    ASSERT_TRUE(prefs);
    prefs->setInt(storekey::kLevel, 5);
  }
  const std::string before = readFile(path);
  SqliteOptions readOnly;
  readOnly.readOnly = true;
  StoreOpenResult r = open(readOnly);
  // A read-only open still gives a usable backend, so it is Unsaved rather than Failed: reading
  // works and saving does not.
  ASSERT_EQ(r.status, Status::Unsaved) << statusName(r.status) << ": " << engine::faultName(r.fault);
  EXPECT_EQ(r.fault, kReadOnly);
  {
    Preferences prefs(std::move(r.backend));
    EXPECT_EQ(prefs.getInt(storekey::kLevel), 5);
    prefs.setInt(storekey::kLevel, 6);
    EXPECT_EQ(prefs.problem(), kReadOnly);
    // The refused change still shows in memory, while the byte comparison below proves that the
    // file did not get it.
    EXPECT_EQ(prefs.getInt(storekey::kLevel), 6);
  }
  EXPECT_EQ(readFile(path), before);
  // The exact listing also proves that no log, shared-memory file or moved copy stays in the
  // folder.
  EXPECT_EQ(listDir(dir.path()), std::vector<std::string>{"save.db"});

  // Without a file there is nothing to read and a read-only open may not create one, so this fails
  // outright.
  StoreOpenResult missing = openSqliteStore(dir.file("none.db"), readOnly);
  EXPECT_EQ(missing.status, Status::Failed) << engine::faultName(missing.fault);
  EXPECT_FALSE(missing.backend);
  EXPECT_FALSE(std::filesystem::exists(dir.file("none.db")));
}

struct Permissions {
  const char* name;
  // When false, no file is made and the file mode below is not used.
  bool exists;
  mode_t file;
  mode_t folder;
  Status expected;
};

class SqliteStorePermissions : public SqliteStoreTest, public ::testing::WithParamInterface<Permissions> {};

// Permissions do not bind root, so when the tests run as root the checks run in a child
// that has given root up.
TEST_P(SqliteStorePermissions, AreFoundAtOpen) {
  const Permissions& p = GetParam();
  if (p.exists) {
    auto prefs = openPrefs();
    ASSERT_TRUE(prefs);
    prefs->setInt(storekey::kLevel, 8);
  }
  const bool root = geteuid() == 0;
  if (root) {
    // The modes under test are owner bits, so the folder and file must belong to the user the
    // child switches to.
    ASSERT_EQ(chown(dir.path().c_str(), kNobody, kNobody), 0);
    if (p.exists) {
      ASSERT_EQ(chown(path.c_str(), kNobody, kNobody), 0);
    }
  }
  if (p.exists) {
    ASSERT_EQ(chmod(path.c_str(), p.file), 0);
  }
  // Done after the file has been made and given its mode, because the folder may lose its write
  // permission here.
  ASSERT_EQ(chmod(dir.path().c_str(), p.folder), 0);
  const std::string before = (p.exists) ? readFile(path) : "";
  const std::vector<std::string> filesBefore = listDir(dir.path());

  const std::string report = inChild([&]() -> std::string {
    // The group goes first: once setuid has given root up, the process may no longer change its
    // group. Giving up root cannot be undone, which is why it happens in a child. The skip goes
    // back as text because a skip recorded in the child would not reach the parent.
    if (root && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) return "SKIP";
    StoreOpenResult r = openSqliteStore(path);
    if (r.status != p.expected) return std::string("status ") + statusName(r.status) + ": " + engine::faultName(r.fault);
    // Failed cases end here, so all the checks below apply to the Unsaved ones, which must report
    // read-only, read 8 and refuse to save 9.
    if (p.expected == Status::Failed) return r.backend ? "a backend for a failed open" : "";
    if (r.fault != kReadOnly) return std::string("fault: ") + engine::faultName(r.fault);
    Preferences prefs(std::move(r.backend));
    if (prefs.getInt(storekey::kLevel) != 8) return "LV reads " + std::to_string(prefs.getInt(storekey::kLevel));
    prefs.setInt(storekey::kLevel, 9);
    if (prefs.problem() != kReadOnly) return std::string("problem: ") + engine::faultName(prefs.problem());
    return "";
  });
  if (report == "SKIP") GTEST_SKIP() << "cannot give up root here";
  EXPECT_EQ(report, "");
  // Compared with the listing taken before the child ran, so a leftover log file or a moved copy
  // would show up.
  EXPECT_EQ(listDir(dir.path()), filesBefore) << "nothing is created beside the file";
  if (p.exists) {
    EXPECT_EQ(readFile(path), before);
  }
}

// A writable file in a read-only folder is still expected to be Unsaved, since WAL mode needs to
// create its log beside the database. A missing file in such a folder and a file that cannot be
// read leave nothing to load, so those fail.
INSTANTIATE_TEST_SUITE_P(Cases, SqliteStorePermissions,
                         ::testing::Values(Permissions{"ReadOnlyFileReadOnlyFolder", true, 0444, 0555, Status::Unsaved},
                                           Permissions{"WritableFileReadOnlyFolder", true, 0644, 0555, Status::Unsaved},
                                           Permissions{"ReadOnlyFileWritableFolder", true, 0444, 0755, Status::Unsaved},
                                           Permissions{"NoFileReadOnlyFolder", false, 0, 0555, Status::Failed},
                                           Permissions{"UnreadableFile", true, 0000, 0755, Status::Failed}),
                         [](const ::testing::TestParamInfo<Permissions>& i) { return std::string(i.param.name); });

TEST_F(SqliteStoreTest, AFullDiskKeepsChangesInMemoryUntilThereIsRoomAgain) {
  {
    auto prefs = openPrefs();
    ASSERT_TRUE(prefs);
    prefs->setInt(storekey::kLevel, 3);
  }
  SqliteOptions capped;
  capped.maxPageCount = 1;  // SQLite never caps below the current size: no room to grow
  StoreOpenResult r = open(capped);
  ASSERT_TRUE(r.backend) << engine::faultName(r.fault);
  // Kept as a plain pointer because the next lines move ownership into Preferences. It is valid
  // while prefs lives and must not be used after the reset near the end.
  auto* sqlite = dynamic_cast<SqliteStore*>(r.backend.get());
  ASSERT_NE(sqlite, nullptr);
  auto prefs = std::make_unique<Preferences>(std::move(r.backend));
  std::vector<engine::SaveFault> reports;
  prefs->setProblemHandler([&](engine::SaveFault fault) { reports.push_back(fault); });

  constexpr int kBigKeys = 60;
  // Sixty texts of 1000 bytes cannot fit into free space of the small existing file, so the commit
  // has to ask for new pages.
  const auto bigText = [](int i) { return std::string(1000, static_cast<char>('a' + i % 26)); };
  {
    engine::PrefsEvent event(*prefs);
    for (int i = 0; i < kBigKeys; ++i) prefs->setString("big" + std::to_string(i), bigText(i));
  }
  EXPECT_EQ(prefs->problem(), kDiskFull);
  EXPECT_EQ(reports, std::vector<engine::SaveFault>{kDiskFull});
  EXPECT_EQ(prefs->getString("big7"), bigText(7)) << "the player keeps seeing the new values";
  {
    engine::PrefsEvent event(*prefs);
    prefs->setInt(storekey::kLevel, 4);
  }
  // The second event fails with the same fault, and the handler is called when the fault changes,
  // so there is still one report.
  EXPECT_EQ(reports.size(), 1u);
  // The failed changes add up: 60 texts from the first event and the level from the second make 61
  // keys waiting.
  EXPECT_EQ(prefs->pendingCount(), static_cast<size_t>(kBigKeys + 1));

  // Setting 0 lifts the cap, like a disk that has room again. The flush then writes all the
  // waiting keys without any new change being made.
  sqlite->setMaxPageCount(0);
  prefs->flush();
  EXPECT_EQ(prefs->problem(), engine::SaveFault::None);
  ASSERT_EQ(reports.size(), 2u);
  // The handler is also told when saving works again, with None as the fault.
  EXPECT_EQ(reports[1], engine::SaveFault::None);
  EXPECT_EQ(prefs->pendingCount(), 0u);

  const PrefMap shown = prefs->values();
  prefs.reset();
  prefs = openPrefs();
  ASSERT_TRUE(prefs);
  EXPECT_EQ(prefs->values(), shown);
  EXPECT_EQ(prefs->getInt(storekey::kLevel), 4);
}

TEST_F(SqliteStoreTest, AStoreThatIsFullFromTheStartSaysSoAndCatchesUpLater) {
  SqliteOptions capped;
  capped.maxPageCount = 2;  // room for the table, none for the probe
  StoreOpenResult r = open(capped);
  ASSERT_EQ(r.status, Status::Unsaved) << statusName(r.status) << ": " << engine::faultName(r.fault);
  EXPECT_EQ(r.fault, kDiskFull);
  // Fetched before the backend is moved into Preferences, and used just inside the block where
  // that object is alive.
  auto* sqlite = dynamic_cast<SqliteStore*>(r.backend.get());
  ASSERT_NE(sqlite, nullptr);
  {
    Preferences prefs(std::move(r.backend));
    // 5000 bytes do not fit in one 4096-byte page, so this needs room that the cap does not give.
    prefs.setString(storekey::indexed(storekey::kTextLine, 0), std::string(5000, 'x'));
    EXPECT_EQ(prefs.problem(), kDiskFull);
    sqlite->setMaxPageCount(0);
    prefs.flush();
    EXPECT_EQ(prefs.problem(), engine::SaveFault::None);
  }
  // Reopening without a cap shows that the text written by the late flush reached the file and not
  // just memory.
  auto prefs = openPrefs();
  ASSERT_TRUE(prefs);
  EXPECT_EQ(prefs->getString(storekey::indexed(storekey::kTextLine, 0)), std::string(5000, 'x'));
}

}  // namespace
