// SPDX-License-Identifier: MIT
// The save on a small disk that fills up: saving stops with a clear line, starts again
// when room comes back, and then keeps working because the store's own log never takes
// the room back; a disk full before the first save still lets the game start. Each case
// runs on a simulated disk everywhere and, where the test may mount one, on a real
// little tmpfs.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/store/SqliteStore.h"
#include "engine/testing/FullDiskVfs.h"
#include "game/state/StoreKeys.h"
#include "tests/engine/StoreTestSupport.h"
#include "tests/support/SmallTmpfs.h"

namespace {

using engine::Preferences;
using engine::StoreOpenResult;
using Status = StoreOpenResult::Status;
using engine::PrefMap;
using storetest::kDiskFull;

constexpr long long kRoomBack = 256 * 1024;  // what the player frees: some presses' worth of log
constexpr int kPressesAfter = 300;           // far more than that room holds without a checkpoint

// One press: the scene's text, buttons and a few numbers change together.
void press(Preferences& prefs, int i) {
  engine::PrefsEvent event(prefs);
  prefs.setInt(storekey::kDay, i);
  prefs.setInt(storekey::kMoney, 10 * i);
  for (int line = 0; line < 4; ++line)
    prefs.setString(storekey::indexed(storekey::kTextLine, line),
                    std::string(200, static_cast<char>('a' + (i + line) % 26)));
}

// A disk that can be filled to the last byte and given some room back.
class SmallDisk {
 public:
  virtual ~SmallDisk() = default;
  [[nodiscard]] virtual bool ready() const = 0;
  virtual void fill() = 0;
  virtual void free(long long bytes) = 0;
  [[nodiscard]] virtual engine::SqliteOptions options() const = 0;
  [[nodiscard]] virtual std::string folder() const = 0;
};

class SimulatedDisk : public SmallDisk {
 public:
  [[nodiscard]] bool ready() const override { return !dir_.path().empty(); }
  void fill() override { vfs_.setBudget(vfs_.used()); }
  void free(long long bytes) override { vfs_.setBudget(vfs_.budget() + bytes); }
  [[nodiscard]] engine::SqliteOptions options() const override {
    engine::SqliteOptions o;
    o.vfs = vfs_.name();
    return o;
  }
  [[nodiscard]] std::string folder() const override { return dir_.path(); }

 private:
  storetest::TempDir dir_;
  engine::testing::FullDiskVfs vfs_{1LL << 40};
};

// A real 2 MB tmpfs, mounted for the test.
class TmpfsDisk : public SmallDisk {
 public:
  [[nodiscard]] bool ready() const override { return tmpfs_.ready(); }
  void fill() override { tmpfs_.fill(); }
  void free(long long bytes) override { tmpfs_.free(bytes); }
  [[nodiscard]] engine::SqliteOptions options() const override { return {}; }
  [[nodiscard]] std::string folder() const override { return tmpfs_.path(); }

 private:
  SmallTmpfs tmpfs_{"2m"};
};

enum class Disk { Simulated, Tmpfs };

class SqliteFullDisk : public ::testing::TestWithParam<Disk> {
 protected:
  void SetUp() override {
    if (GetParam() == Disk::Simulated) {
      disk = std::make_unique<SimulatedDisk>();
    } else {
      disk = std::make_unique<TmpfsDisk>();
      if (!disk->ready()) GTEST_SKIP() << "a tmpfs cannot be mounted here (needs root and the right to mount)";
    }
    ASSERT_TRUE(disk->ready());
    path = disk->folder() + "/save.db";
  }

  // A press that adds to the save: ten new values of a kilobyte.
  static void grow(Preferences& prefs, int n) {
    engine::PrefsEvent event(prefs);
    for (int k = 0; k < 10; ++k) prefs.setString("grown_" + std::to_string(n * 10 + k), std::string(1000, 'g'));
  }

  // Opens the file again, as the next start of the game would.
  static std::unique_ptr<Preferences> reopen(const std::string& file) {
    StoreOpenResult r = engine::openSqliteStore(file);
    EXPECT_EQ(r.status, Status::Ok) << engine::faultName(r.fault);
    return r.backend ? std::make_unique<Preferences>(std::move(r.backend)) : nullptr;
  }

  std::unique_ptr<SmallDisk> disk;
  std::string path;
};

TEST_P(SqliteFullDisk, SavingThatStartedAgainKeepsWorkingOnTheRoomThatCameBack) {
  StoreOpenResult r = engine::openSqliteStore(path, disk->options());
  ASSERT_EQ(r.status, Status::Ok) << engine::faultName(r.fault);
  auto prefs = std::make_unique<Preferences>(std::move(r.backend));
  std::vector<engine::SaveFault> reports;
  prefs->setProblemHandler([&](engine::SaveFault fault) { reports.push_back(fault); });
  int i = 0;
  for (; i < 20; ++i) press(*prefs, i);
  ASSERT_EQ(prefs->problem(), engine::SaveFault::None);

  // The store first wins back the room its log holds, so the disk is full only once the
  // save itself has grown into it.
  disk->fill();
  for (int n = 0; n < kPressesAfter && !prefs->unsaved(); ++n) grow(*prefs, n);
  ASSERT_EQ(prefs->problem(), kDiskFull);
  press(*prefs, i++);

  disk->free(kRoomBack);
  press(*prefs, i++);
  EXPECT_EQ(prefs->problem(), engine::SaveFault::None) << "saving is said to work again";
  for (int n = 0; n < kPressesAfter; ++n) {
    press(*prefs, i++);
    ASSERT_EQ(prefs->problem(), engine::SaveFault::None) << "press " << n << " after saving started again";
  }
  EXPECT_EQ(reports, (std::vector<engine::SaveFault>{kDiskFull, engine::SaveFault::None}));

  // Every press is in the file: a kill now loses nothing that was shown.
  const engine::PrefMap shown = prefs->values();
  prefs.reset();
  prefs = reopen(path);
  ASSERT_TRUE(prefs);
  EXPECT_EQ(prefs->values(), shown);
}

TEST_P(SqliteFullDisk, ADiskFullBeforeTheFirstSaveStillPlaysAndSavesWhenThereIsRoom) {
  disk->fill();
  StoreOpenResult r = engine::openSqliteStore(path, disk->options());
  ASSERT_EQ(r.status, Status::Unsaved) << engine::faultName(r.fault);
  EXPECT_EQ(r.fault, kDiskFull);
  ASSERT_TRUE(r.backend);
  auto prefs = std::make_unique<Preferences>(std::move(r.backend));
  press(*prefs, 1);
  EXPECT_EQ(prefs->problem(), kDiskFull);
  EXPECT_EQ(prefs->getInt(storekey::kDay), 1) << "play goes on from what was shown";

  disk->free(kRoomBack);
  press(*prefs, 2);
  EXPECT_EQ(prefs->problem(), engine::SaveFault::None);
  const engine::PrefMap shown = prefs->values();
  prefs.reset();

  prefs = reopen(path);
  ASSERT_TRUE(prefs);
  EXPECT_EQ(prefs->values(), shown);
  // The save caught up on its log as well.
  sqlite3* db = nullptr;
  prefs.reset();
  ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "wal");
  sqlite3_finalize(st);
  sqlite3_close(db);
}

// What a player meets: a 64 KB disk fills up, about 52 KB come back. The store's log
// must not fill that room again before it is folded into the file, or saving never
// resumes; every press made meanwhile is written as soon as it fits.
TEST(SqliteNearlyFullDisk, SavingResumesOnTheRoomThatCameBackAndNoPressIsLost) {
  SmallTmpfs tmpfs("64k");
  if (!tmpfs.ready()) GTEST_SKIP() << "a tmpfs cannot be mounted here (needs root and the right to mount)";
  const std::string path = tmpfs.path() + "/save.db";
  StoreOpenResult r = engine::openSqliteStore(path);
  ASSERT_EQ(r.status, Status::Ok) << engine::faultName(r.fault);
  auto prefs = std::make_unique<Preferences>(std::move(r.backend));
  // A press: the screen's texts and numbers, and a line of its own (as the text history
  // grows) that shows whether it was lost.
  auto press = [&](int i) {
    engine::PrefsEvent event(*prefs);
    prefs->setInt(storekey::kDay, i);
    for (int line = 0; line < 4; ++line)
      prefs->setString(storekey::indexed(storekey::kTextLine, line),
                       std::string(200, static_cast<char>('a' + (i + line) % 26)));
    prefs->setString("press_" + std::to_string(i), std::string(150, 'p'));
  };
  int i = 0;
  for (; i < 10; ++i) press(i);
  ASSERT_FALSE(prefs->unsaved());
  ASSERT_NO_FATAL_FAILURE(tmpfs.fill());
  for (; i < 50; ++i) press(i);
  EXPECT_EQ(prefs->problem(), kDiskFull);
  ASSERT_NO_FATAL_FAILURE(tmpfs.free(52 * 1024));
  press(i++);
  EXPECT_EQ(prefs->problem(), engine::SaveFault::None) << "saving resumes";
  for (int n = 0; n < 40; ++n) {
    press(i++);
    ASSERT_FALSE(prefs->unsaved()) << "press " << n << " after saving resumed";
  }
  const engine::PrefMap shown = prefs->values();
  prefs.reset();
  r = engine::openSqliteStore(path);
  ASSERT_TRUE(r.backend) << engine::faultName(r.fault);
  EXPECT_EQ(Preferences(std::move(r.backend)).values(), shown);
}

// The log is laid out ahead of its frames only on a disk with plenty of room. On a
// small one it grows with its frames alone, so it never takes room before it needs it;
// where laying it out is refused, every press is still saved.
TEST(SqliteLogAhead, OnASmallDiskTheLogGrowsWithItsFramesAlone) {
  SmallTmpfs tmpfs("2m");
  if (!tmpfs.ready()) GTEST_SKIP() << "a tmpfs cannot be mounted here (needs root and the right to mount)";
  const std::string path = tmpfs.path() + "/save.db";
  StoreOpenResult r = engine::openSqliteStore(path);
  ASSERT_EQ(r.status, Status::Ok) << engine::faultName(r.fault);
  Preferences prefs(std::move(r.backend));
  constexpr std::uintmax_t kFrame = 4096 + 24;
  for (int i = 0; i < 20; ++i) {
    press(prefs, i);
    const std::uintmax_t log = std::filesystem::file_size(path + "-wal");
    ASSERT_EQ((log - 32) % kFrame, 0u) << "after press " << i << " the log is " << log << " bytes, not whole frames";
  }
  EXPECT_FALSE(prefs.unsaved());
}

TEST(SqliteLogAhead, ADiskThatRefusesTheLayoutStillSavesEveryPress) {
  storetest::TempDir dir;
  engine::testing::FullDiskVfs vfs(1LL << 40);
  engine::SqliteOptions options;
  options.vfs = vfs.name();
  const std::string path = (dir.path() / "save.db").string();
  StoreOpenResult r = engine::openSqliteStore(path, options);
  ASSERT_EQ(r.status, Status::Ok) << engine::faultName(r.fault);
  auto prefs = std::make_unique<Preferences>(std::move(r.backend));
  // Room for some presses' pages, far less than a step laid out ahead.
  vfs.setBudget(vfs.used() + 24 * 1024);
  for (int i = 0; i < 4; ++i) {
    press(*prefs, i);
    ASSERT_EQ(prefs->problem(), engine::SaveFault::None) << "press " << i;
  }
  EXPECT_GT(vfs.refusals(), 0) << "the layout asked for more than there was";
  const PrefMap shown = prefs->values();
  prefs.reset();
  r = engine::openSqliteStore(path, options);
  ASSERT_TRUE(r.backend) << engine::faultName(r.fault);
  EXPECT_EQ(Preferences(std::move(r.backend)).values(), shown);
}

INSTANTIATE_TEST_SUITE_P(Disks, SqliteFullDisk, ::testing::Values(Disk::Simulated, Disk::Tmpfs),
                         [](const ::testing::TestParamInfo<Disk>& disk) {
                           return disk.param == Disk::Simulated ? std::string("Simulated") : std::string("Tmpfs");
                         });

}  // namespace
