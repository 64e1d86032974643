// SPDX-License-Identifier: MIT
// The terminal front end. Each new screen is printed as its text-box lines, its
// status read-outs and every item that can be chosen as "[key] caption"; a line of
// input is a key, a caption, or one of the terminal's own words (back, history,
// status, help). The terminal shows no animation and plays no sound, so in both of
// its modes the virtual clock runs ahead to the next moment input is taken and the
// next screen prints at once: scripted (input not a terminal) and typed play print
// the same screens for the same seed and input. Typed, a line is taken only for the
// screen printed before it was typed. Every line gets an answer. End of input ends
// the program; the run stays saved.
#pragma once

#include <deque>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Director.h"
#include "engine/Preferences.h"
#include "platform/host/FrontEnd.h"
#include "platform/host/ScreenReader.h"

class TtyFrontEnd : public FrontEnd {
 public:
  struct Style {
    bool scripted = true;  // input is not a terminal: echo each line, no prompt
    bool color = false;    // standard output is a terminal that takes colour codes
    bool plain = false;    // for listening: no rules, status lines only when they change
  };

  // How one screen is printed.
  struct Look {
    bool color = false;
    bool plain = false;
    // The status rows printed in place of the two compact lines (the full block; only
    // the rows that changed); unset, the compact lines.
    std::optional<std::vector<std::string>> statusRows;
  };

  // A front end for the program: it plays the host it is given.
  TtyFrontEnd(std::istream& in, std::ostream& out, Style style);
  // A front end on a director already running a screen (tests, tools).
  TtyFrontEnd(engine::Director& director, std::istream& in, std::ostream& out, Style style);

  // The terminal is silent.
  [[nodiscard]] engine::Audio& audio() override { return silent_; }
  int run(GameHost& host, const std::string& notice) override;

  // Plays until the input ends or the game asks to quit; returns the exit code. The
  // first screen must already be running.
  int run();

  // A line for the player outside the screen (the save cannot be written, ...).
  void notice(const std::string& line);
  // Prints the store's "progress is not being saved" lines as they come, and a line
  // when saving works again.
  void reportSaving(engine::Preferences& prefs);

  [[nodiscard]] static std::string format(const ScreenView& view, const Look& look);
  [[nodiscard]] static std::string format(const ScreenView& view, bool color) {
    return format(view, Look{color, false, std::nullopt});
  }
  [[nodiscard]] static std::string formatFullStatus(const ScreenView& view);
  // The terminal's own controls, as the help command lists them.
  [[nodiscard]] static std::string formatControls();

  // Typed play, fed by hand (tests) or by run(): beginTyped() prints the first screen
  // and the prompt; receive() takes bytes as they arrived from the keyboard. A line
  // whose first byte came before the screen now shown was printed is answered with
  // kNotYet and not taken. `pending` is asked, just before each new screen is
  // printed, for what has arrived meanwhile: that was typed before the screen too.
  void beginTyped();
  void receive(std::string_view bytes);
  void setPending(std::function<std::string()> pending) { pending_ = std::move(pending); }

  static constexpr const char* kBackWord = "back";
  static constexpr const char* kStatusWord = "status";
  static constexpr const char* kHistoryWord = "history";
  static constexpr const char* kHelpWord = "help";

 private:
  int runScripted();
  int runTyped();
  // Answers one line at a screen that waits for input: a command, a choice (the new
  // screen, or a word that nothing changed) or a note that it names nothing.
  void answer(const std::string& line);
  enum class Outcome { NotPressed, Unchanged, NewScreen, Ended };
  // Presses, lets the clock run to the next input and prints the screen if it changed.
  Outcome pressAndShow(const std::function<bool()>& press);
  // Prints the screen when it differs from the last one printed (always when forced).
  bool show(bool force);
  void printHistory();
  void printStatus();
  void takeLines();

  engine::Director* director_;
  engine::BasicAudio silent_;
  std::istream& in_;
  std::ostream& out_;
  Style style_;
  std::string lastShown_;                // the last screen printed, in the default shape
  std::vector<std::string> lastStatus_;  // plain: the status lines printed last
  std::optional<ScreenView> shown_;      // what the screen printed last held, until anything runs

  // Typed play: each screen printed starts a new epoch; a line remembers the epoch its
  // first byte arrived in.
  struct Pending {
    std::string text;
    unsigned epoch;
  };
  std::function<std::string()> pending_;
  std::string partial_;
  unsigned partialEpoch_ = 0;
  std::deque<Pending> lines_;
  unsigned epoch_ = 0;
  bool typed_ = false;
  // Splits bytes into lines, each marked with the epoch its first byte came in.
  void arrive(std::string_view bytes);
};
