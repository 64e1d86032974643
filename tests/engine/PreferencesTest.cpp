// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <variant>
#include <vector>

#include "engine/Preferences.h"
#include "game/state/StoreKeys.h"
#include "tests/engine/StoreTestSupport.h"

namespace {

using engine::MemoryStore;
using engine::PrefMap;
using engine::Preferences;
using engine::PrefValue;
using storetest::ForwardingStore;

using engine::SaveFault;

// Checks how Preferences holds values in memory, converts them between types and hands changes to
// its backend. The fixture tests write through prefs and then look at disk, the MemoryStore behind
// the ForwardingStore, where commits and committed show what really went out. A write outside an
// event commits at once; inside one it waits for the outermost end, and after a failed commit it
// stays pending for a later try. The lifetime tests build their own stores, because they watch
// what happens when a Preferences is destroyed or its backend throws.
class PreferencesTest : public ::testing::Test {
 protected:
  MemoryStore disk;
  // Declared after disk, so it is destroyed first: closing prefs can still commit pending changes
  // into disk.
  Preferences prefs{std::make_unique<ForwardingStore>(disk)};
};

TEST_F(PreferencesTest, AbsentKeysReadDefaults) {
  EXPECT_EQ(prefs.getInt(storekey::kLevel), 0);
  EXPECT_EQ(prefs.getFloat(storekey::kVolume), 0.0f);
  EXPECT_FALSE(prefs.getBool(storekey::kContinue));
  EXPECT_EQ(prefs.getString(storekey::indexed(storekey::kTextLine, 0)), "");
  // A getter that falls back to its default must not create the key or cause a commit.
  EXPECT_FALSE(prefs.has(storekey::kLevel));
  EXPECT_EQ(disk.commits, 0);
}

struct Conversion {
  PrefValue stored;
  int asInt;
  float asFloat;
  bool asBool;
  const char* asString;
};

class PreferencesConversion : public ::testing::TestWithParam<Conversion> {};

TEST_P(PreferencesConversion, ReadsWithEveryGetter) {
  const Conversion& c = GetParam();
  MemoryStore disk;
  Preferences prefs(std::make_unique<ForwardingStore>(disk));
  // No event is open, so this commits at once and the checks on disk below have something to find.
  // Even 0, false and the empty string are stored, although an absent key would read the same.
  prefs.set("k", c.stored);
  EXPECT_EQ(prefs.getInt("k"), c.asInt);
  EXPECT_FLOAT_EQ(prefs.getFloat("k"), c.asFloat);
  EXPECT_EQ(prefs.getBool("k"), c.asBool);
  EXPECT_EQ(prefs.getString("k"), c.asString);
  // Reading never changes what is stored.
  ASSERT_EQ(disk.committed.count("k"), 1u);
  EXPECT_EQ(disk.committed.at("k"), c.stored);
}

// Floats are cut toward zero for getInt (-2.75 gives -2) and held at the ends of int (3e10 gives
// INT_MAX). Text is read by its leading number: "  -45xyz" gives -45, "abc" gives 0. As a bool,
// "True" is true although its number is 0, while "abc" is false. getString hands text back
// untouched, spaces and tail included.
INSTANTIATE_TEST_SUITE_P(
    Values, PreferencesConversion,
    ::testing::Values(Conversion{42, 42, 42.0f, true, "42"},
                      Conversion{-7, -7, -7.0f, true, "-7"},
                      Conversion{0, 0, 0.0f, false, "0"},
                      Conversion{2.75f, 2, 2.75f, true, "2.75"},
                      Conversion{-2.75f, -2, -2.75f, true, "-2.75"},
                      Conversion{0.5f, 0, 0.5f, true, "0.5"},
                      Conversion{3e10f, INT_MAX, 3e10f, true, "3e+10"},
                      Conversion{true, 1, 1.0f, true, "true"},
                      Conversion{false, 0, 0.0f, false, "false"},
                      Conversion{std::string("123"), 123, 123.0f, true, "123"},
                      Conversion{std::string("  -45xyz"), -45, -45.0f, true, "  -45xyz"},
                      Conversion{std::string("+3.9"), 3, 3.9f, true, "+3.9"},
                      Conversion{std::string("abc"), 0, 0.0f, false, "abc"},
                      Conversion{std::string(""), 0, 0.0f, false, ""},
                      Conversion{std::string("True"), 0, 0.0f, true, "True"},
                      Conversion{std::string("99999999999"), INT_MAX, 99999999999.0f, true, "99999999999"},
                      Conversion{std::string("-99999999999"), INT_MIN, -99999999999.0f, true, "-99999999999"}));

TEST_F(PreferencesTest, LoadsWhatTheBackendHolds) {
  MemoryStore saved;
  saved.committed = PrefMap{{storekey::kLevel, 5}, {storekey::kBattleText, std::string("a^b")}};
  Preferences reopened(std::make_unique<ForwardingStore>(saved));
  EXPECT_EQ(reopened.getInt(storekey::kLevel), 5);
  EXPECT_EQ(reopened.getString(storekey::kBattleText), "a^b");
  EXPECT_TRUE(reopened.has(storekey::kLevel));
  // Opening a store and reading from it must not write to it.
  EXPECT_EQ(saved.commits, 0);
}

TEST_F(PreferencesTest, EventWritesAreSeenAtOnceAndCommittedAtItsEnd) {
  prefs.beginEvent();
  prefs.setInt(storekey::kLife, 30);
  prefs.setString(storekey::indexed(storekey::kTextLine, 0), "闇の底");
  EXPECT_EQ(prefs.getInt(storekey::kLife), 30);
  EXPECT_EQ(prefs.getString(storekey::indexed(storekey::kTextLine, 0)), "闇の底");
  EXPECT_EQ(disk.commits, 0);
  EXPECT_TRUE(disk.committed.empty());
  // Two keys were written, so two changes wait; reads already see them.
  EXPECT_EQ(prefs.pendingCount(), 2u);
  prefs.endEvent();
  EXPECT_EQ(disk.commits, 1);
  EXPECT_EQ(disk.committed,
            (PrefMap{{storekey::kLife, 30}, {storekey::indexed(storekey::kTextLine, 0), std::string("闇の底")}}));
  EXPECT_EQ(prefs.pendingCount(), 0u);
}

TEST_F(PreferencesTest, NestedEventsAndFlushInsideCommitOnceAtTheOutermostEnd) {
  {
    engine::PrefsEvent outer(prefs);
    prefs.setInt("a", 1);
    {
      engine::PrefsEvent inner(prefs);
      prefs.setInt("b", 2);
    }
    EXPECT_EQ(disk.commits, 0);
    // Inside an event flush does nothing to disk, otherwise a half-finished event could be saved.
    prefs.flush();
    EXPECT_EQ(disk.commits, 0);
    EXPECT_TRUE(prefs.inEvent());
    prefs.setInt("c", 3);
  }
  EXPECT_FALSE(prefs.inEvent());
  EXPECT_EQ(disk.commits, 1);
  EXPECT_EQ(disk.committed, (PrefMap{{"a", 1}, {"b", 2}, {"c", 3}}));
}

TEST_F(PreferencesTest, WritesOutsideAnEventCommitAtOnce) {
  prefs.setInt(storekey::kVolume, 1);
  EXPECT_EQ(disk.commits, 1);
  prefs.setInt(storekey::kVolume, 1);  // unchanged: nothing to write
  prefs.flush();              // nothing pending
  EXPECT_EQ(disk.commits, 1);
  // PrefValue equality covers the type as well as the number, so int 1 and float 1.0f count as
  // different values.
  prefs.setFloat(storekey::kVolume, 1.0f);  // same number, another type: written
  EXPECT_EQ(disk.commits, 2);
  EXPECT_EQ(disk.committed.at(storekey::kVolume), PrefValue(1.0f));
}

TEST_F(PreferencesTest, UnbalancedEndEventIsIgnored) {
  prefs.endEvent();
  EXPECT_FALSE(prefs.inEvent());
  // Commits at once, which shows that the surplus endEvent left the nesting where it was.
  prefs.setInt("a", 1);
  EXPECT_EQ(disk.commits, 1);
}

TEST_F(PreferencesTest, FailedCommitsKeepChangesAndReportOnceUntilSavingWorks) {
  std::vector<SaveFault> reports;
  // The handler hears changes of state, not every failure: DiskFull, then ReadOnly, then None make
  // three reports, though more commits than that fail.
  prefs.setProblemHandler([&](SaveFault fault) { reports.push_back(fault); });
  disk.failWith = SaveFault::DiskFull;
  {
    engine::PrefsEvent e(prefs);
    prefs.setInt("a", 1);
  }
  EXPECT_TRUE(prefs.unsaved());
  EXPECT_EQ(prefs.problem(), SaveFault::DiskFull);
  EXPECT_EQ(reports, std::vector<SaveFault>{SaveFault::DiskFull});
  EXPECT_EQ(prefs.getInt("a"), 1);
  {
    engine::PrefsEvent e(prefs);
    prefs.setInt("b", 2);
    prefs.setInt("a", 3);
  }
  prefs.flush();
  EXPECT_EQ(reports.size(), 1u) << "the same problem is reported once";
  // Counts keys, not writes: "a" was set to 1 and then to 3, "b" to 2, which leaves two entries,
  // with the latest value for "a".
  EXPECT_EQ(prefs.pendingCount(), 2u);
  EXPECT_EQ(prefs.getInt("a"), 3);
  EXPECT_TRUE(disk.committed.empty());

  disk.failWith = SaveFault::ReadOnly;
  // Outside an event, so this tries a commit straight away and meets the new fault.
  prefs.setInt("c", 4);
  EXPECT_EQ(prefs.problem(), SaveFault::ReadOnly);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[1], SaveFault::ReadOnly);

  disk.failWith = SaveFault::None;
  // No new write is needed for the retry; flush sends what is pending, and the success is reported
  // as None.
  prefs.flush();
  EXPECT_FALSE(prefs.unsaved());
  EXPECT_EQ(prefs.problem(), SaveFault::None);
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_EQ(reports[2], SaveFault::None);
  EXPECT_EQ(prefs.pendingCount(), 0u);
  EXPECT_EQ(disk.commits, 1) << "everything pending goes out in one commit";
  EXPECT_EQ(disk.committed, (PrefMap{{"a", 3}, {"b", 2}, {"c", 4}}));
}

TEST(PreferencesLifetime, ClosingRetriesPendingChangesButDropsAHalfEvent) {
  MemoryStore disk;
  {
    Preferences prefs(std::make_unique<ForwardingStore>(disk));
    disk.failWith = SaveFault::IoError;
    prefs.setInt("a", 1);
    // Cleared without a flush, so only the destructor at the end of this block can bring "a" to
    // disk.
    disk.failWith = SaveFault::None;
  }
  EXPECT_EQ(disk.committed, (PrefMap{{"a", 1}}));
  {
    Preferences prefs(std::make_unique<ForwardingStore>(disk));
    // Left open on purpose. The backend works here, so "b" is missing afterwards because its event
    // never ended, not because a commit failed.
    prefs.beginEvent();
    prefs.setInt("b", 2);
  }
  EXPECT_EQ(disk.committed.count("b"), 0u);
}

class ThrowingStore : public engine::StoreBackend {
 public:
  [[nodiscard]] PrefMap loadAll() override { throw std::runtime_error("unreadable"); }
  [[nodiscard]] engine::SaveFault commit(const PrefMap&) override { throw std::runtime_error("boom"); }
};

TEST(PreferencesLifetime, ABackendThatThrowsIsContained) {
  Preferences prefs(std::make_unique<ThrowingStore>());
  // The exception from commit stops inside Preferences and becomes SaveFault::Unexpected; the
  // value stays readable in memory and counts as unsaved.
  prefs.setInt("a", 1);
  EXPECT_EQ(prefs.getInt("a"), 1);
  EXPECT_TRUE(prefs.unsaved());
  EXPECT_EQ(prefs.problem(), SaveFault::Unexpected);
}

TEST(PreferencesLifetime, SharedIsTheInstalledStore) {
  MemoryStore disk;
  {
    Preferences prefs(std::make_unique<ForwardingStore>(disk));
    // Takes a plain pointer to a local object, so the installed store has to withdraw itself when
    // this block ends.
    Preferences::install(&prefs);
    EXPECT_EQ(&Preferences::shared(), &prefs);
    Preferences::shared().setInt("a", 1);
    EXPECT_EQ(disk.committed.count("a"), 1u);
  }
  // A destroyed store uninstalls itself instead of dangling, and using none is a
  // loud start-up bug rather than a run that silently stops being saved.
  EXPECT_EQ(Preferences::installed(), nullptr);
  // The statement runs in a child process that is expected to die with this message, so the test
  // run itself goes on.
  EXPECT_DEATH((void)Preferences::shared().getInt("a"), "preference store was used before one was installed");
}

}  // namespace
