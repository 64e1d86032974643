// The terminal front end. Each new screen is printed as its text-box lines, its
// status read-outs and every item that can be chosen as "[key] caption"; a line of
// input is a key, a caption, or "back" for the back key. Scripted (input not a
// terminal), the virtual clock runs ahead to each moment input is taken, so a piped
// script plays in moments and prints the same screens for the same seed; typed, the
// game runs in real time and takes a line only at a printed screen's prompt. End of
// input ends the program; the run stays saved.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Preferences.h"
#include "platform/host/FrontEnd.h"
#include "platform/host/ScreenReader.h"

class TtyFrontEnd : public FrontEnd {
 public:
  struct Style {
    bool scripted = true;  // input is not a terminal: run time ahead, echo each line
    bool color = false;    // standard output is a terminal that takes colour codes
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

  // The status is printed compact; the full block is printed by the status command.
  [[nodiscard]] static std::string format(const ScreenView& view, bool color);
  [[nodiscard]] static std::string formatFullStatus(const ScreenView& view);

  // One step of typed play: first the lines typed since the last step, then the clock
  // moves by dt and the screen is printed once it has settled. A line is taken only
  // while a printed screen waits at the prompt; one typed during a hold, a fade or
  // before its screen was printed is dropped, as the window drops a click then.
  void typedStep(double dt, const std::vector<std::string>& typed);
  // A typed screen is waiting at the prompt.
  [[nodiscard]] bool awaitsInput() const { return waiting_; }

  static constexpr const char* kBackWord = "back";
  static constexpr const char* kStatusWord = "status";
  static constexpr const char* kHistoryWord = "history";
  static constexpr const char* kNoStatus = "（ステータスはこの画面にない）";
  static constexpr const char* kNothingHappens = "（変化なし）";
  static constexpr const char* kNoSuchChoice = "その選択肢はない: ";
  static constexpr const char* kNotYet = "まだ選べない: ";
  static constexpr const char* kSavingAgain = "進行状況の保存を再開しました";
  static constexpr const char* kNoticeMark = "！ ";

 private:
  int runScripted();
  int runTyped();
  // Applies one line of input; false when it names nothing on the screen.
  bool apply(const std::string& line);
  // Answers a command that is not a choice (the full status); false when the line is none.
  bool command(const std::string& line);
  // Prints the screen when it differs from the last one printed (always when forced).
  bool show(bool force);

  engine::Director* director_;
  engine::BasicAudio silent_;
  std::istream& in_;
  std::ostream& out_;
  Style style_;
  std::string lastShown_;
  bool waiting_ = false;  // a screen is printed and the prompt shown
  double readySince_ = -1;
  std::optional<ScreenView> shown_;  // what the screen printed last held, until anything runs
};
