// SPDX-License-Identifier: MIT
// Record tables beside the preferences: written in the event's transaction, kept
// pending through a failed commit and written once, bounded tables trimmed, and a
// table damaged or edited by hand read without harm.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/Records.h"
#include "engine/store/SqliteStore.h"
#include "game/state/StoreKeys.h"
#include "tests/engine/StoreTestSupport.h"

namespace {
using engine::ColumnType;
using engine::Preferences;
using engine::PrefValue;
using engine::Record;

// Drives record tables through Preferences, mostly against a real SQLite file and once against a
// MemoryStore that can be told to fail. The file tests open a store, change it, close it by
// leaving a block, and then look at the file through a fresh store or plain SQL. That closing
// matters, since a new Preferences shows what was saved and not what was still in memory. Rows
// follow the same events as plain values, so both reach disk in one commit.
const engine::TableSpec kRuns{"runs", {{"days", ColumnType::Int}, {"cause", ColumnType::Text}}, 0};
// The last number bounds the table: only the newest three rows stay. With 0, as in kRuns, nothing
// is trimmed in these tests.
const engine::TableSpec kRecent{"recent", {{"text", ColumnType::Text}}, 3};

// The values stand in the order of the columns in kRuns: days, then cause.
Record row(int days, std::string cause) { return {days, std::move(cause)}; }

// Runs a whole script, as sqlite3_exec takes several statements split by semicolons. It returns
// void because ASSERT_EQ can only be used in such a function.
void execSql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// Gives the first column of the first row as text. A statement that cannot be prepared, a result
// without rows and a NULL all give "". The text is copied before sqlite3_finalize, which ends the
// life of SQLite's own buffer.
std::string queryOne(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  std::string out;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return out;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
    const auto* t = sqlite3_column_text(st, 0);
    out = t ? reinterpret_cast<const char*>(t) : "";
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return out;
}

std::unique_ptr<Preferences> openFile(const std::string& path) {
  auto opened = engine::openSqliteStore(path);
  EXPECT_TRUE(opened.backend) << engine::faultName(opened.fault);
  return std::make_unique<Preferences>(std::move(opened.backend));
}
}  // namespace

TEST(RecordTable, RowsGoOutWithTheEventAndComeBackAfterReopening) {
  storetest::TempDir dir;
  const std::string path = dir.file("save.db");
  {
    auto prefs = openFile(path);
    // Declared after prefs, so it is destroyed first and commits while the store is still open.
    engine::PrefsEvent event(*prefs);
    prefs->setBool(storekey::kContinue, false);
    prefs->appendRecord(kRuns, row(3, "ゾンビ"));
    prefs->appendRecord(kRuns, row(7, "【闇の底】"));
    EXPECT_EQ(prefs->records(kRuns).size(), 2u) << "reads inside the event see its rows";
    // The empty string means that the query could not be prepared, as the table does not exist
    // yet; an empty table would give "0".
    EXPECT_EQ(queryOne(path, "SELECT count(*) FROM runs"), "") << "nothing on disk before the event ends";
  }
  auto prefs = openFile(path);
  EXPECT_EQ(prefs->records(kRuns), (std::vector<Record>{row(3, "ゾンビ"), row(7, "【闇の底】")}));
  EXPECT_EQ(prefs->getBool(storekey::kContinue), false);
}

TEST(RecordTable, ABoundedTableKeepsItsNewestRowsAndClearsInOneEvent) {
  storetest::TempDir dir;
  const std::string path = dir.file("save.db");
  {
    auto prefs = openFile(path);
    for (const char* t : {"a", "b", "c", "d", "e"}) prefs->appendRecord(kRecent, {std::string(t)});
    EXPECT_EQ(prefs->records(kRecent), (std::vector<Record>{{std::string("c")}, {std::string("d")}, {std::string("e")}}));
  }
  EXPECT_EQ(queryOne(path, "SELECT group_concat(text, '') FROM (SELECT text FROM recent ORDER BY seq)"), "cde");
  // Numbered by hand with gaps: still the newest by number are kept.
  queryOne(path, "INSERT INTO recent (seq, text) VALUES (1000, 'x')");
  {
    auto prefs = openFile(path);
    prefs->appendRecord(kRecent, {std::string("f")});
    prefs->appendRecord(kRecent, {std::string("g")});
  }
  // The new rows are numbered after 1000, not after "e", so "x" sorts before "f" and "g", and "d"
  // and "e" are the ones trimmed.
  EXPECT_EQ(queryOne(path, "SELECT group_concat(text, '') FROM (SELECT text FROM recent ORDER BY seq)"), "xfg");
  {
    auto prefs = openFile(path);
    engine::PrefsEvent event(*prefs);
    // Clearing comes first, so it takes the three old rows but not the one added after it in the
    // same event.
    prefs->clearRecords(kRecent);
    prefs->appendRecord(kRecent, {std::string("new")});
  }
  auto prefs = openFile(path);
  EXPECT_EQ(prefs->records(kRecent), (std::vector<Record>{{std::string("new")}}));
}

TEST(RecordTable, AFailedCommitKeepsTheRowPendingAndWritesItOnce) {
  engine::MemoryStore disk;
  Preferences prefs(std::make_unique<storetest::ForwardingStore>(disk));
  disk.failWith = engine::SaveFault::DiskFull;
  prefs.appendRecord(kRuns, row(4, "ウルフ"));
  EXPECT_TRUE(prefs.unsaved());
  EXPECT_TRUE(disk.tables["runs"].empty());
  // This commit carries the pending row along and fails as well, so two failed tries must still
  // end in a single row on disk.
  prefs.setInt(storekey::kDay, 5);  // the next commit fails too
  disk.failWith = engine::SaveFault::None;
  prefs.setInt(storekey::kDay, 6);
  EXPECT_FALSE(prefs.unsaved());
  EXPECT_EQ(disk.tables["runs"], (std::vector<Record>{row(4, "ウルフ")}));
  prefs.setInt(storekey::kDay, 7);
  EXPECT_EQ(disk.tables["runs"].size(), 1u) << "written once, not again with later commits";
}

TEST(RecordTable, AHandEditedTableIsReadSafely) {
  struct Case {
    const char* what;
    const char* sql;
    std::vector<Record> read;
    bool setAside = false;  // the player is told that something of that name was set aside
  };
  // Odd values are converted, not refused: 'twelve' reads as 0 days, '42abc' as 42, and NULL as 0
  // or "". Rows come back by seq, so -5 precedes the largest 64-bit number, after which no higher
  // seq is left, and yet the new row must end up last. The stray byte ff becomes U+FFFD. A table
  // whose shape does not fit reads as empty.
  const Case cases[] = {
      {"wrong types", "CREATE TABLE runs (seq INTEGER PRIMARY KEY, days, cause);"
                      "INSERT INTO runs VALUES (1, 'twelve', 12), (2, x'00ff', NULL), (3, NULL, 4.5), (4, '42abc', '')",
       {row(0, "12"), row(0, ""), row(0, "4.5"), row(42, "")}},
      {"huge numbers", "CREATE TABLE runs (seq INTEGER PRIMARY KEY, days, cause);"
                       "INSERT INTO runs VALUES (9223372036854775807, 9223372036854775807, 'a'), (-5, -1e300, 'b')",
       {row(INT_MIN, "b"), row(INT_MAX, "a")}},
      {"bad UTF-8", "CREATE TABLE runs (seq INTEGER PRIMARY KEY, days, cause);"
                    "INSERT INTO runs VALUES (1, 1, CAST(x'e382a6ff' AS TEXT))",
       {row(1, "ウ\xEF\xBF\xBD")}},
      {"missing table", "CREATE TABLE other (x)", {}},
      {"other columns", "CREATE TABLE runs (x, y); INSERT INTO runs VALUES (1, 2)", {}, true},
      {"a view in the way", "CREATE VIEW runs AS SELECT 1 AS seq, 2 AS days, 'x' AS cause", {}, true},
      {"without rowid",
       "CREATE TABLE runs (seq INTEGER PRIMARY KEY, days INTEGER NOT NULL, cause TEXT NOT NULL) "
       "WITHOUT ROWID; INSERT INTO runs VALUES (1, 3, 'w')",
       {},
       true},
      {"a column the game never fills",
       "CREATE TABLE runs (seq INTEGER PRIMARY KEY, days, cause, note TEXT NOT NULL);"
       "INSERT INTO runs VALUES (1, 3, 'w', 'n')",
       {},
       true},
      // Fits to look at, refuses the row when it is written.
      {"a check of its own",
       "CREATE TABLE runs (seq INTEGER PRIMARY KEY, days CHECK (days < 5), cause);"
       "INSERT INTO runs VALUES (1, 3, 'w')",
       {row(3, "w")},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    storetest::TempDir dir;
    const std::string path = dir.file("save.db");
    {
      auto prefs = openFile(path);
      // Makes a proper save first, so that the script alters a file the game has already set up.
      prefs->setInt(storekey::kDay, 1);
    }
    execSql(path, c.sql);
    // Lives outside the block because the handler holds a reference to it for as long as prefs
    // exists.
    std::vector<engine::StoreNotice> told;
    {
      auto prefs = openFile(path);
      prefs->setNoticeHandler([&](const engine::StoreNotice& n) { told.push_back(n); });
      EXPECT_EQ(prefs->records(kRuns), c.read);
      // Whatever was there, the next run's record is saved, with the event's values.
      prefs->beginEvent();
      // Nine days also breaks the CHECK (days < 5) case, so there the trouble appears only now,
      // during the commit.
      prefs->appendRecord(kRuns, row(9, "new"));
      prefs->setInt(storekey::kDay, 2);
      prefs->endEvent();
      EXPECT_FALSE(prefs->unsaved()) << engine::faultName(prefs->problem());
      prefs->setInt(storekey::kDay, 3);
      EXPECT_FALSE(prefs->unsaved()) << "saving goes on: " << engine::faultName(prefs->problem());
    }
    auto prefs = openFile(path);
    // Stops the test here if nothing was read, since back() on an empty vector is undefined.
    ASSERT_FALSE(prefs->records(kRuns).empty());
    EXPECT_EQ(prefs->records(kRuns).back(), row(9, "new"));
    EXPECT_EQ(prefs->getInt(storekey::kDay), 3);
    // The player is told once when something of that name was set aside.
    EXPECT_EQ(told.size(), c.setAside ? 1u : 0u);
    if (c.setAside && !told.empty()) {
      EXPECT_EQ(told[0].table, "runs");
      if (told[0].kind == engine::StoreNotice::Kind::TableRenamed) {
        // rfind with position 0 can only match at the start, so this is a prefix test.
        EXPECT_EQ(told[0].aside.rfind("runs_damaged_", 0), 0u);
      }
    }
  }
  // A table the game cannot use is kept under another name, not dropped.
  storetest::TempDir dir;
  const std::string path = dir.file("save.db");
  // The temporary store is destroyed at the end of the statement, so the file is closed before the
  // script opens it.
  openFile(path)->setInt(storekey::kDay, 1);
  execSql(path, "CREATE TABLE runs (x, y); INSERT INTO runs VALUES ('kept', 2)");
  openFile(path)->appendRecord(kRuns, row(1, "z"));
  EXPECT_EQ(queryOne(path, "SELECT count(*) FROM sqlite_schema WHERE name LIKE 'runs_damaged_%'"), "1");
}
