// SPDX-License-Identifier: MIT
// The terminal front end played through the real executable: a whole day scripted on
// standard input prints the game's own texts and choices, the same for the same seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "RunProgram.h"
#include "engine/store/SqliteStore.h"
#include "game/state/PlaceTables.h"
#include "game/state/StoreKeys.h"
#include "platform/host/TerminalWords.h"
#include "platform/tty/TtyFrontEnd.h"
#include "tests/support/TextCount.h"

namespace {

constexpr const char* kSeed = "20240611";

// Title → character creation → the seven help pages → the first hub.
const std::vector<std::string> kToFirstHub = {"スタート", "闇へ", "次へ", "次へ", "次へ",
                                              "次へ", "次へ", "次へ", "はじめる"};

std::string script(const std::vector<std::string>& lines) {
  std::string s = "# one day in the dark\n";
  for (const auto& l : lines) s += l + "\n";
  return s;
}

ProgramRun play(const TempDir& dir, const std::vector<std::string>& lines) {
  return runProgram({"--tty", "--seed", kSeed, "--data-dir", dir / "data"}, script(lines));
}

bool hasLine(const ProgramRun& run, const std::string& line) {
  const auto lines = run.outLines();
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Where the bottom of darkness lies on the day's map, read from the save the run left.
int slotOfBottom(const TempDir& dir) {
  auto opened = engine::openSqliteStore(dir / "data/kurogiri.sqlite3");
  if (!opened.backend) return -1;
  const engine::PrefMap values = opened.backend->loadAll();
  for (int slot = 0; slot < 8; ++slot) {
    auto it = values.find(storekey::kDarkCode + std::to_string(slot));
    if (it != values.end() && std::get_if<int>(&it->second) && std::get<int>(it->second) == place::kBottomOfDarkness)
      return slot + 1;
  }
  return -1;
}

}  // namespace

TEST(TerminalRun, AWholeDayPrintsTheGamesTextsAndIsTheSameForTheSameSeed) {
  TempDir probe;
  ASSERT_EQ(play(probe, kToFirstHub).exitCode, 0);
  const int slot = slotOfBottom(probe);
  ASSERT_GE(slot, 1) << "the day's map has no bottom of darkness";

  std::vector<std::string> day = kToFirstHub;
  day.insert(day.end(), {std::to_string(slot), "ここで眠ろう……", "眠る", "一休みする", "起きる", "2日目の闇へ"});
  TempDir first, second;
  const ProgramRun a = play(first, day);
  const ProgramRun b = play(second, day);
  ASSERT_EQ(a.exitCode, 0) << a.err;
  EXPECT_EQ(a.out, b.out) << "two runs with the same seed and input differ";
  EXPECT_EQ(a.out.find("その選択肢はない"), std::string::npos) << a.out;
  EXPECT_EQ(a.out.find('\x1b'), std::string::npos) << "colour codes on a pipe";

  for (const char* line : {
           // the title and character creation
           "最高生存記録……  なし", "[1] スタート", "[2] 闇へ",
           // the opening text over the first hub, the hub's eight unexplored places and the read-outs
           "茫漠とした黒い霧が この世界を覆い尽くしていた。", "認めるしかないようだ。ここが居場所と――。",
           "闇をかき分けて今、お前はこの世を歩き出す。", "野垂れ死ぬ理由など無い。生きる。一日でも長く。",
           "[1] 【未探索地点】", "[8] 【未探索地点】", "[a] 設定",
           // the bottom of darkness
           "お前は闇の底に辿り着いた……。", "漆黒の闇、しかし不思議とお前の心が安らぐ。",
           "安らかな眠気がお前をいざなおうとしている。", "（※眠ると１日経過します!!）", "[1] もう少し探索する",
           "[5] ここで眠ろう……",
           // sleep, the dream, waking
           "[5] 眠る", "[1] 闇を取り除く", "[5] 一休みする", "[8] 引退する", "[5] 起きる", "[5] 2日目の闇へ",
           // the second day's hub: a hint under every hub text
           "【ヒント】未探索のエリアがあるようだ。"})
    EXPECT_TRUE(hasLine(a, line)) << "missing: " << line << "\n" << a.out;

  // The day read-out moves on from day 1 to day 2.
  const auto day1 = a.out.find("1日目、");
  const auto day2 = a.out.rfind("2日目、");
  ASSERT_NE(day1, std::string::npos);
  ASSERT_NE(day2, std::string::npos);
  EXPECT_LT(day1, a.out.find("> 2日目の闇へ"));
  EXPECT_GT(day2, a.out.find("> 2日目の闇へ"));
}

TEST(TerminalRun, ALineThatNamesNothingSaysSoAndTheGameGoesOn) {
  TempDir dir;
  const ProgramRun run = play(dir, {"つづき", "back", "スタート", "いいえ", "back", "はい", "スタート"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(hasLine(run, "> つづき"));
  EXPECT_TRUE(hasLine(run, "その選択肢はない: つづき"));
  // The back key asks; while the question is open only its answers are listed and taken.
  EXPECT_TRUE(hasLine(run, "ゲームを終了しますか？")) << run.out;
  EXPECT_TRUE(hasLine(run, "[a] はい")) << run.out;
  EXPECT_TRUE(hasLine(run, "[b] いいえ")) << run.out;
  EXPECT_TRUE(hasLine(run, "その選択肢はない: スタート")) << run.out;
  // いいえ goes back to the title; はい ends the program cleanly before the last line.
  EXPECT_TRUE(hasLine(run, "> はい"));
  EXPECT_EQ(run.out.rfind("> スタート"), run.out.find("> スタート")) << run.out;
}

TEST(TerminalRun, EndOfInputEndsTheProgramAndTheRunResumesNextTime) {
  TempDir dir;
  ASSERT_EQ(play(dir, kToFirstHub).exitCode, 0);
  const ProgramRun again = play(dir, {});
  ASSERT_EQ(again.exitCode, 0) << again.err;
  EXPECT_TRUE(hasLine(again, "[1] ロード")) << again.out;
  const ProgramRun resumed = play(dir, {"ロード"});
  EXPECT_TRUE(hasLine(resumed, "野垂れ死ぬ理由など無い。生きる。一日でも長く。")) << resumed.out;
}

TEST(TerminalRun, TypedAheadDuringABattleTurnPressesNothingOnTheUnseenScreen) {
  TempDir dir;
  // A run left in a battle: the fourth place of this seed's first day is a wolf.
  std::vector<std::string> toBattle = kToFirstHub;
  toBattle.insert(toBattle.end(), {"4", "1"});
  const ProgramRun setup = runProgram({"--tty", "--seed", "5", "--data-dir", dir / "data"}, script(toBattle));
  ASSERT_EQ(setup.exitCode, 0) << setup.err;
  ASSERT_NE(setup.out.find("【ウルフ】があらわれた！"), std::string::npos) << setup.out;

  LiveProgram game({"--tty", "--seed", "5", "--data-dir", dir / "data"});
  ASSERT_TRUE(game.started());
  ASSERT_TRUE(game.waitFor("[1] ロード", 0)) << game.out();
  ASSERT_TRUE(game.waitFor("> ", game.out().find("[1] ロード")));
  game.type("1\n");
  const size_t battle = game.out().size();
  ASSERT_TRUE(game.waitFor("[1] 通常攻撃", battle)) << game.out();
  ASSERT_TRUE(game.waitFor("> ", game.out().find("[1] 通常攻撃", battle)));
  // One attack, then the same key twice more at once, while the turn plays out.
  const size_t turn = game.out().size();
  game.type("1\n1\n1\n");
  ASSERT_TRUE(game.waitFor("のダメージを与えた！", turn)) << game.out();
  ASSERT_TRUE(game.waitFor("> ", game.out().find("のダメージを与えた！", turn))) << game.out();
  game.readFor(0.5);  // time enough for a wrongly taken line to show a second turn
  const std::string after = game.out().substr(turn);
  EXPECT_EQ(count(after, std::string(TerminalWords::kNotYet) + "1"), 2u) << after;
  EXPECT_EQ(count(after, "お前の攻撃だ！"), 1u) << after;
}

namespace {

// The output of a pseudo-terminal as a pipe would have it: the terminal's own line ends.
std::string withoutReturns(std::string s) {
  s.erase(std::remove(s.begin(), s.end(), '\r'), s.end());
  return s;
}

}  // namespace

TEST(TerminalRun, TypedPlayPrintsTheSameScreensAsAScriptAndNeverWaits) {
  // From the title through character creation and the help to the hub, a battle turn
  // (the fourth place of seed 5's first day is a wolf), the terminal's own words, a
  // line that names nothing and the quit question.
  std::vector<std::string> lines = kToFirstHub;
  lines.insert(lines.end(), {"4", "1", "1", "status", "history", "help", "なにか", "back", "いいえ"});
  for (const bool plain : {false, true}) {
    SCOPED_TRACE(plain ? "plain" : "default");
    TempDir piped, typed;
    std::vector<std::string> args{"--tty", "--seed", "5"};
    if (plain) args.push_back("--plain");
    args.insert(args.end(), {"--data-dir", piped / "data"});
    // TERM speaks of a terminal: a script's output to a pipe keeps its shape under it.
    const ProgramRun script = runProgram(args, [&] {
      std::string s;
      for (const auto& l : lines) s += l + "\n";
      return s;
    }(), {{"TERM", "dumb"}});
    ASSERT_EQ(script.exitCode, 0) << script.err;
    ASSERT_NE(script.out.find("【ウルフ】があらわれた！"), std::string::npos) << script.out;

    // Typed, listening comes with a dumb terminal by itself.
    std::vector<std::string> typedArgs{"--tty", "--seed", "5", "--data-dir", typed / "data"};
    LiveProgram game(typedArgs, LiveProgram::Input::Terminal,
                     plain ? std::map<std::string, std::string>{{"TERM", "dumb"}, {"NO_COLOR", ""}}
                           : std::map<std::string, std::string>{});
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(game.waitFor("\n> ", 0)) << game.out();
    double slowest = 0;
    for (const auto& line : lines) {
      const size_t from = game.out().size();
      const auto typedAt = std::chrono::steady_clock::now();
      game.type(line + "\n");
      ASSERT_TRUE(game.waitFor("\n> ", from)) << line << "\n" << game.out();
      slowest = std::max(slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - typedAt).count());
    }
    // The terminal echoes each line after the prompt: a script prints "> line" itself.
    EXPECT_EQ(withoutReturns(game.out()), script.out + "> ");
    // The old terminal held each press for the game's own pauses: 2 s and more.
    RecordProperty(plain ? "slowestPlainPrompt" : "slowestPrompt", std::to_string(slowest));
    EXPECT_LT(slowest, 1.0) << "a prompt came " << slowest << " s after its line";
    // The end of input (Ctrl+D) right after a battle press ends the program at once.
    game.type("1\n\x04");
    EXPECT_TRUE(game.endsWithin(2.0)) << game.out();
  }
}

TEST(TerminalRun, VerboseSaysWhereThingsAreAndNothingOfTheDaysMap) {
  std::vector<std::string> lines = kToFirstHub;
  lines.push_back("1");
  TempDir dir;
  const ProgramRun run = runProgram({"--tty", "--verbose", "--seed", kSeed, "--data-dir", dir / "data"}, script(lines));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.err.find("store: "), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("assets: "), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("event : "), std::string::npos) << run.err;
  auto opened = engine::openSqliteStore(dir / "data/kurogiri.sqlite3");
  ASSERT_TRUE(opened.backend);
  const engine::PrefMap values = opened.backend->loadAll();
  int named = 0;
  for (int slot = 0; slot < 8; ++slot) {
    auto it = values.find(storekey::kDarkCode + std::to_string(slot));
    ASSERT_NE(it, values.end());
    const std::string name(placeName(std::get<int>(it->second)));
    ++named;
    EXPECT_EQ(run.err.find(name), std::string::npos) << name << " in\n" << run.err;
  }
  EXPECT_EQ(named, 8);

  // The scenes' own lines (which do name the places) come with the trace level.
  TempDir traced;
  const ProgramRun withTrace = runProgram({"--tty", "--seed", kSeed, "--data-dir", traced / "data"}, script(lines),
                                          {{"KUROGIRI_TRACE", "1"}});
  ASSERT_EQ(withTrace.exitCode, 0) << withTrace.err;
  EXPECT_NE(withTrace.err.find("event : "), std::string::npos) << withTrace.err;
  EXPECT_NE(withTrace.err.find("store: "), std::string::npos) << withTrace.err;
}
