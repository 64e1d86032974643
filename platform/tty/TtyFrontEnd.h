// The terminal front end. Each new screen is printed as its text-box lines, its
// status read-outs and every item that can be chosen as "[key] caption"; a line of
// input is a key, a caption, or "back" for the back key. Scripted (input not a
// terminal), the virtual clock runs ahead to each moment input is taken, so a piped
// script plays in moments and prints the same screens for the same seed; typed, the
// game runs in real time. End of input ends the program; the run stays saved.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "engine/Director.h"
#include "engine/Preferences.h"
#include "platform/tty/ScreenReader.h"

class TtyFrontEnd {
 public:
  struct Style {
    bool scripted = true;  // input is not a terminal: run time ahead, echo each line
    bool color = false;    // standard output is a terminal that takes colour codes
  };

  TtyFrontEnd(engine::Director& director, std::istream& in, std::ostream& out, Style style);

  // Plays until the input ends or the game asks to quit; returns the exit code. The
  // first screen must already be running.
  int run();

  // A line for the player outside the screen (the save cannot be written, ...).
  void notice(const std::string& line);
  // Prints the store's "progress is not being saved" lines as they come, and a line
  // when saving works again.
  void reportSaving(engine::Preferences& prefs);

  [[nodiscard]] static std::string format(const ScreenView& view, bool color);

  static constexpr const char* kBackWord = "back";
  static constexpr const char* kNothingHappens = "（変化なし）";
  static constexpr const char* kNoSuchChoice = "その選択肢はない: ";
  static constexpr const char* kSavingAgain = "進行状況の保存を再開しました";

 private:
  int runScripted();
  int runTyped();
  // Applies one line of input; false when it names nothing on the screen.
  bool apply(const std::string& line);
  // Prints the screen when it differs from the last one printed (always when forced).
  bool show(bool force);

  engine::Director& director_;
  std::istream& in_;
  std::ostream& out_;
  Style style_;
  std::string lastShown_;
  std::optional<ScreenView> shown_;  // what the screen printed last held, until anything runs
};
