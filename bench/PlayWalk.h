// SPDX-License-Identifier: MIT
// A walk through the game that needs no script: from each screen it presses the
// choices in turn, the way the terminal's scripted play does it (press what a line
// names on the screen printed, run the clock to the next moment input is taken, read
// and print the new screen). The benchmarks share it so they play the same run.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "platform/host/InputClock.h"
#include "platform/host/ScreenReader.h"
#include "platform/tty/TtyFrontEnd.h"

namespace bench {

// The seed every walk starts from, so the window replays a written walk as it was played.
constexpr long kWalkSeed = 5;

// The presses from the title to the first hub of a new run.
inline const std::vector<std::string> kToFirstHub = {"スタート", "闇へ", "次へ", "次へ", "次へ",
                                                     "次へ",     "次へ", "次へ", "はじめる"};

// Items the walk leaves alone: the two that end the game (the settings' and the
// title's), and the help pages, which a walk picking at random would spend most of its
// presses paging through.
inline const std::vector<std::string> kNotPressed = {"ゲーム終了", "終了", "ヘルプ"};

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

  // Presses a choice of the screen shown, one the walk picks anew on each press, so it
  // wanders through places, shops and battles.
  bool step() {
    const ScreenItem* pick = next();
    if (!pick) return false;
    ++presses_;
    if (!director_.pressItem(pick->item)) return false;
    settle();
    return true;
  }

  // The key of what step() presses next, as a line of a script would name it; "" when
  // the screen offers nothing.
  [[nodiscard]] std::string nextKey() {
    const ScreenItem* pick = next();
    return pick ? pick->key : std::string();
  }

  [[nodiscard]] const std::string& printed() const { return printed_; }
  [[nodiscard]] long presses() const { return presses_; }

 private:
  // The walk goes on for as long as it is asked to, so it never presses a way out of
  // the game (every later press would land on a finished game's last screen).
  const ScreenItem* next() {
    if (director_.hasEnded()) return nullptr;
    const ScreenView& view = shown();
    // A fixed scramble of the press count picks the item, so the walk cannot fall into
    // a cycle of screens the way taking the items in turn does (two help pages back
    // and forth), and plays the same run every time.
    std::uint64_t z = static_cast<std::uint64_t>(presses_) * 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z ^= z >> 27;
    for (size_t i = 0; i < view.items.size(); ++i) {
      const ScreenItem& pick = view.items[(static_cast<size_t>(z) + i) % view.items.size()];
      if (std::find(kNotPressed.begin(), kNotPressed.end(), pick.caption) == kNotPressed.end()) return &pick;
    }
    return nullptr;
  }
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
