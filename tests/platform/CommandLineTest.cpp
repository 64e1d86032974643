// SPDX-License-Identifier: MIT
// The command line and the data folder it leads to.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>

#include "RunProgram.h"
#include "platform/host/CommandLine.h"
#include "platform/host/DataDirectory.h"
#include "platform/host/ExitCodes.h"

namespace fs = std::filesystem;

// Hands argument lists and a pretend environment straight to the parser and the data folder's
// resolver, so the results do not depend on how the test program was started. A parse returns
// options and an error text together, and an empty error means success, so the tests look at it
// before they rely on the options. Choosing the folder and making it are tested apart, and only
// the making uses a temporary folder on disk.
TEST(CommandLine, ReadsEveryOptionInBothSpellings) {
  const auto r = CommandLine::parse({"--tty", "--seed", "-42", "--data-dir=/d", "--assets", "a", "--fullscreen", "--mute",
                                     "--verbose", "--input", "in.txt", "--screenshot=s.png", "--frames", "9", "--size",
                                     "1200x600", "--plain"});
  ASSERT_EQ(r.error, "");
  const Options& o = r.options;
  EXPECT_TRUE(o.tty && o.fullscreen && o.mute && o.verbose && o.plain);
  // Parsed alone because the list above also holds --tty, which would hide whether --plain
  // switches the terminal on by itself.
  EXPECT_TRUE(CommandLine::parse({"--plain"}).options.tty) << "listening is done in the terminal";
  ASSERT_TRUE(o.seed);
  EXPECT_EQ(*o.seed, -42);
  EXPECT_EQ(o.dataDir, "/d");
  EXPECT_EQ(o.assetsDir, "a");
  EXPECT_EQ(o.inputFile, "in.txt");
  EXPECT_EQ(o.screenshot, "s.png");
  EXPECT_EQ(o.frames, 9);
  EXPECT_EQ(o.width, 1200);
  EXPECT_EQ(o.height, 600);
}

TEST(CommandLine, NoArgumentsMeansTheDefaults) {
  const auto r = CommandLine::parse({});
  EXPECT_EQ(r.error, "");
  EXPECT_FALSE(r.options.seed);
  EXPECT_FALSE(r.options.tty);
  EXPECT_EQ(r.options.width, 0);
}

TEST(CommandLine, RefusesWhatItCannotUse) {
  // Each row breaks one rule: 99999999999999999999 is well-formed but beyond 64 bits, --mute=1
  // gives a value to a switch, and 10x10 is a readable size that is still refused.
  const std::vector<std::vector<std::string>> bad = {
      {"--nope"},          {"extra"},         {"--seed"},          {"--seed", "1.5"},     {"--seed", "99999999999999999999"},
      {"--frames", "-1"},  {"--size", "0x0"}, {"--size", "10x10"}, {"--size", "800"},     {"--data-dir", ""},
      {"--mute=1"},        {"--screenshot="}, {"--assets="}};
  for (const auto& args : bad) EXPECT_NE(CommandLine::parse(args).error, "") << args[0];
}

TEST(CommandLine, HelpListsEveryExitCode) {
  const std::string usage = CommandLine::usage();
  const auto listed = usage.find("exit codes:");
  ASSERT_NE(listed, std::string::npos);
  // Searching only past the heading keeps a number elsewhere in the usage text from passing for a
  // listed exit code.
  const std::string codes = usage.substr(listed + std::string("exit codes:").size());
  for (const int code : {kExitOk, kExitFailed, kExitUsage, kExitRunning})
    EXPECT_TRUE(std::regex_search(codes, std::regex("(^|\n) *" + std::to_string(code) + " [a-z]"))) << code;
}

TEST(DataDirectory, FollowsTheFlagThenXdgThenHome) {
  std::map<std::string, std::string> env;
  // Holds env by reference, so each new assignment below changes what the next resolve sees. An
  // unset name gives nullptr, as getenv does.
  auto get = [&](const char* name) -> const char* {
    auto it = env.find(name);
    return it == env.end() ? nullptr : it->second.c_str();
  };
  env = {{"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}};
  EXPECT_EQ(DataDirectory::resolve("/flag", get).path, "/flag");
  EXPECT_EQ(DataDirectory::resolve("", get).path, "/x/kurogiri");
  env = {{"XDG_DATA_HOME", "relative"}, {"HOME", "/h"}};  // a relative XDG_DATA_HOME is ignored
  EXPECT_EQ(DataDirectory::resolve("", get).path, "/h/.local/share/kurogiri");
  env = {{"HOME", "/h"}};
  EXPECT_EQ(DataDirectory::resolve("", get).path, "/h/.local/share/kurogiri");
  EXPECT_EQ(DataDirectory::storePath("/d"), "/d/kurogiri.sqlite3");
}

TEST(DataDirectory, PrepareMakesTheFolderOrSaysWhyItCannot) {
  TempDir dir;
  EXPECT_EQ(DataDirectory::prepare(dir / "a/b/c"), "");
  EXPECT_TRUE(fs::is_directory(dir.path() / "a/b/c"));
  EXPECT_EQ(DataDirectory::prepare(dir / "a/b/c"), "") << "an existing folder is fine";
  std::ofstream(dir / "file") << "x";
  EXPECT_NE(DataDirectory::prepare(dir / "file"), "");
  EXPECT_NE(DataDirectory::prepare(dir / "file/under"), "");
}
