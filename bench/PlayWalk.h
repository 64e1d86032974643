// A walk through the game that needs no script: from each screen it presses the
// choices in turn, the way the terminal's scripted play does it (press what a line
// names on the screen printed, run the clock to the next moment input is taken, read
// and print the new screen). The benchmarks share it so they play the same run.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "platform/host/InputClock.h"
#include "platform/host/ScreenReader.h"
#include "platform/tty/TtyFrontEnd.h"

namespace bench {

// The presses from the title to the first hub of a new run.
inline const std::vector<std::string> kToFirstHub = {"スタート", "闇へ", "次へ", "次へ", "次へ",
                                                     "次へ",     "次へ", "次へ", "はじめる"};

class PlayWalk {
 public:
  explicit PlayWalk(engine::Director& director) : director_(director) {}

  // Plays one line as the terminal does; false when it names nothing on the screen.
  bool play(const std::string& line) {
    engine::MenuItem* item = shown().find(line);
    if (!item || !director_.pressItem(item)) return false;
    settle();
    return true;
  }

  // Presses the next choice of the screen shown: the items in turn, one further on
  // each press, so the walk wanders through places, shops and battles.
  bool step() {
    const ScreenView& view = shown();
    if (view.items.empty()) return false;
    const ScreenItem& pick = view.items[static_cast<size_t>(presses_++) % view.items.size()];
    if (!director_.pressItem(pick.item)) return false;
    settle();
    return true;
  }

  [[nodiscard]] const std::string& printed() const { return printed_; }
  [[nodiscard]] long presses() const { return presses_; }

 private:
  // The screen as printed: read once per press, as the terminal does.
  const ScreenView& shown() {
    if (!view_) settle(false);
    return *view_;
  }
  void settle(bool advance = true) {
    if (advance) InputClock::advanceToInput(director_);
    view_ = ScreenReader::read(director_);
    printed_ = TtyFrontEnd::format(*view_, false);
  }

  engine::Director& director_;
  std::optional<ScreenView> view_;
  std::string printed_;
  long presses_ = 0;
};

}  // namespace bench
