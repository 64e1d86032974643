// SPDX-License-Identifier: MIT
// What the executable does before play: bad options, folders it cannot use, a save held
// by another running copy, a corrupt save, a disk full before the first save, a missing
// assets folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "RunProgram.h"
#include "engine/store/SqliteStore.h"
#include "game/text/SaveMessages.h"
#include "tests/support/SmallTmpfs.h"

namespace fs = std::filesystem;

namespace {

// The first newline must also be the last character, so "a\nb\n" fails (found at 1, not 3), and so
// does text with no newline at its end. The empty check comes first because size() - 1 would wrap
// round on an empty string.
bool oneLine(const std::string& text) {
  return !text.empty() && text.back() == '\n' && text.find('\n') == text.size() - 1;
}

}  // namespace

TEST(Startup, BadOptionsAreOneLineAndExitTwo) {
  TempDir dir;
  // One case for each way to go wrong: an unknown option, a value that is no number, a value left
  // out, a zero count, half a size, and a value given to a plain switch.
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus"}, {"--seed", "seven"}, {"--seed"}, {"--frames", "0"}, {"--size", "12x"}, {"--tty=yes"}};
  for (const auto& args : cases) {
    std::vector<std::string> full = args;
    // Added after the bad option, so the bare "--seed" is followed by another option's name where
    // its number should be.
    full.insert(full.end(), {"--data-dir", dir / "data"});
    const ProgramRun run = runProgram(full);
    EXPECT_EQ(run.exitCode, 2) << args[0];
    EXPECT_TRUE(oneLine(run.err)) << args[0] << ": " << run.err;
    EXPECT_TRUE(run.out.empty()) << args[0];
  }
}

TEST(Startup, AnUnusableDataFolderIsOneLineAndExitTwo) {
  TempDir dir;
  const std::string file = dir / "not-a-folder";
  std::ofstream(file) << "x";
  // The first path is itself a file; the second lies below a file, where no folder can be made.
  for (const std::string& data : {file, file + "/below"}) {
    const ProgramRun run = runProgram({"--tty", "--data-dir", data});
    EXPECT_EQ(run.exitCode, 2) << data;
    EXPECT_TRUE(oneLine(run.err)) << run.err;
    EXPECT_NE(run.err.find(data), std::string::npos) << run.err;
  }
}

TEST(Startup, TheDataFolderIsMadeWhereTheEnvironmentSays) {
  TempDir dir;
  const ProgramRun run = runProgram({"--tty"}, "", {{"XDG_DATA_HOME", dir / "xdg"}, {"HOME", dir / "home"}});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(fs::is_regular_file(dir.path() / "xdg/kurogiri/kurogiri.sqlite3"));
  // An empty XDG_DATA_HOME counts as unset, so the path falls back to .local/share under HOME.
  const ProgramRun home = runProgram({"--tty"}, "", {{"XDG_DATA_HOME", ""}, {"HOME", dir / "home"}});
  ASSERT_EQ(home.exitCode, 0) << home.err;
  EXPECT_TRUE(fs::is_regular_file(dir.path() / "home/.local/share/kurogiri/kurogiri.sqlite3"));
}

TEST(Startup, ASaveHeldByAnotherCopyIsOneLineAndExitThree) {
  TempDir dir;
  // Opening an SQLite file does not create its parent folder, and here the test opens it before
  // the program has run.
  fs::create_directories(dir.path() / "data");
  // This test holds the save the way a running copy does.
  auto held = engine::openSqliteStore(dir / "data/kurogiri.sqlite3");
  // Without an open store nothing would hold the save. The variable lives to the end of the test,
  // so the save stays held for the whole run below.
  ASSERT_TRUE(held.backend);
  const ProgramRun run = runProgram({"--tty", "--data-dir", dir / "data"});
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_TRUE(oneLine(run.err)) << run.err;
  EXPECT_TRUE(run.out.empty()) << run.out;
}

TEST(Startup, ACorruptSaveIsMovedAsideWithOneLineAndPlayGoesOn) {
  TempDir dir;
  fs::create_directories(dir.path() / "data");
  // 4096 bytes of 0x5a lack the header every SQLite database begins with. The temporary stream
  // closes at the end of the statement, so the bytes are on disk before the program starts.
  std::ofstream(dir / "data/kurogiri.sqlite3", std::ios::binary) << std::string(4096, '\x5a');
  const ProgramRun run = runProgram({"--tty", "--data-dir", dir / "data"}, "スタート\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(oneLine(run.err)) << run.err;
  // No best record on the title screen shows that play went on with an empty save.
  EXPECT_NE(run.out.find("最高生存記録……  なし"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("[2] 闇へ"), std::string::npos) << run.out;
  int aside = 0;
  for (const auto& e : fs::directory_iterator(dir.path() / "data"))
    if (e.path().filename().string().find("corrupt") != std::string::npos) ++aside;
  EXPECT_GE(aside, 1);
}

TEST(Startup, ADiskFullIsSaidAtTheStartAndAtTheEndAndPlayGoesOnUnsaved) {
  SmallTmpfs disk("64k");
  if (!disk.ready()) GTEST_SKIP() << "a small tmpfs cannot be mounted here (needs root and the right to mount)";
  // Made before the disk is filled, so that the shortage meets the save and not the making of its
  // folder.
  fs::create_directories(disk.path() + "/data");
  // A fatal failure inside a helper only returns from that helper; the wrapper makes it end this
  // test too.
  ASSERT_NO_FATAL_FAILURE(disk.fill());
  const ProgramRun run = runProgram({"--tty", "--data-dir", disk.path() + "/data"}, "スタート\n闇へ\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // One line at the start, and one at the end for what could not be written.
  ASSERT_EQ(run.errLines().size(), 2u) << run.err;
  EXPECT_NE(run.errLines()[0].find("進行状況を保存できません（ディスクの空きがありません）"), std::string::npos) << run.err;
  // The last line must match in full, while the first need only contain its message.
  EXPECT_EQ(run.errLines()[1], "kurogiri: " + savetext::unsavedAtExit(engine::SaveFault::DiskFull)) << run.err;
  EXPECT_NE(run.out.find("[2] 闇へ"), std::string::npos) << run.out;
}

TEST(Startup, AMissingAssetsFolderIsSaidOnceAndTheGameIsComplete) {
  TempDir dir;
  const ProgramRun run = runProgram({"--tty", "--data-dir", dir / "data", "--assets", dir / "none"}, "スタート\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(oneLine(run.err)) << run.err;
  EXPECT_NE(run.err.find(dir / "none"), std::string::npos);
  EXPECT_NE(run.out.find("[2] 闇へ"), std::string::npos) << run.out;
}

TEST(Startup, HelpAndVersionPrintAndExitZero) {
  const ProgramRun help = runProgram({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("--data-dir"), std::string::npos);
  const ProgramRun version = runProgram({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // check.
  EXPECT_EQ(version.out.rfind("kurogiri ", 0), 0u);
}
