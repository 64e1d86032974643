// SPDX-License-Identifier: MIT
// SIGTERM, SIGHUP and SIGINT end the game as its own way out does: the save closed
// with its log folded back, the exit status 128 + the signal, and the run resumes on
// the screen it showed. Scripted (a pipe that stays open), typed (a terminal) and in
// the window.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>

#include "RunProgram.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kSave = "kurogiri.sqlite3";
constexpr const char* kRule = "========================================";
// Title → character creation → the seven help pages → the first hub.
constexpr const char* kToFirstHub = "スタート\n闇へ\n次へ\n次へ\n次へ\n次へ\n次へ\n次へ\nはじめる\n";
constexpr const char* kHubLine = "野垂れ死ぬ理由など無い。生きる。一日でも長く。";

// The last screen printed, up to its choices.
std::string lastScreen(std::string out) {
  std::erase(out, '\r');  // a terminal ends its lines with \r\n
  const size_t at = out.rfind(kRule);
  if (at == std::string::npos) return "";
  std::string screen = out.substr(at);
  if (const size_t prompt = screen.find("\n> "); prompt != std::string::npos) screen.resize(prompt + 1);
  return screen;
}

}  // namespace

TEST(StopSignal, EachSignalClosesTheSaveAndTheRunResumesOnItsScreen) {
  for (const auto& [sig, input] :
       {std::pair{SIGTERM, LiveProgram::Input::Pipe}, std::pair{SIGHUP, LiveProgram::Input::Pipe},
        std::pair{SIGINT, LiveProgram::Input::Terminal}}) {
    SCOPED_TRACE(sig);
    TempDir dir;
    const std::vector<std::string> args{"--tty", "--mute", "--seed", "5", "--data-dir", dir / "data"};
    std::string shown;
    {
      LiveProgram game(args, input);
      ASSERT_TRUE(game.started());
      const std::string lines = std::string(kToFirstHub) + "1\n";
      if (input == LiveProgram::Input::Pipe) {
        game.type(lines);
      } else {
        // Typed, a line is taken only at a printed screen's prompt: one line at a time.
        for (size_t from = 0, nl; (nl = lines.find('\n', from)) != std::string::npos; from = nl + 1) {
          ASSERT_TRUE(game.waitFor("> ", game.out().rfind(kRule) == std::string::npos ? 0 : game.out().rfind(kRule)))
              << game.out();
          const size_t before = game.out().size();
          game.type(lines.substr(from, nl - from + 1));
          ASSERT_TRUE(game.waitFor(kRule, before)) << game.out();
        }
      }
      ASSERT_TRUE(game.waitFor(kHubLine, 0)) << game.out();
      game.readFor(0.5);  // the last screen settles and is printed whole
      shown = lastScreen(game.out());
      ASSERT_FALSE(shown.empty());
      EXPECT_EQ(game.stop(sig), 128 + sig) << game.out();
    }
    EXPECT_TRUE(fs::is_regular_file(dir.path() / "data" / kSave));
    EXPECT_FALSE(fs::exists(dir.path() / "data" / (std::string(kSave) + "-wal"))) << "the log was not folded back";
    const ProgramRun resumed = runProgram(args, "ロード\n");
    ASSERT_EQ(resumed.exitCode, 0) << resumed.err;
    EXPECT_EQ(lastScreen(resumed.out), shown);
  }
}

#ifndef KUROGIRI_NO_WINDOW
TEST(StopSignal, TheWindowEndsOnSigtermWithTheLogFoldedBack) {
  TempDir dir;
  Interrupt stop;
  stop.afterSeconds = 3;
  const ProgramRun run = runProgram(
      {"--mute", "--seed", "5", "--data-dir", dir / "data"}, "",
      {{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}, {"SDL_RENDER_DRIVER", "software"}}, stop);
  EXPECT_EQ(run.exitCode, 128 + SIGTERM) << run.err;
  EXPECT_TRUE(fs::is_regular_file(dir.path() / "data" / kSave));
  EXPECT_FALSE(fs::exists(dir.path() / "data" / (std::string(kSave) + "-wal")));
}
#endif
