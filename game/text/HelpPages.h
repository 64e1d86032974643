// SPDX-License-Identifier: MIT
// The words of the seven help pages and of the six job descriptions shown on character
// creation: how the game is played, in the game's own Japanese. Where a page speaks of
// the controls it has the words of each front end: the window's keys, mouse and pad,
// the terminal's typed keys and commands.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "game/scene/FrameNodes.h"

struct HelpPage {
  std::string_view title;
  std::vector<std::string_view> lines;
};

class HelpPages {
 public:
  static constexpr int kPages = kHelpPages;
  static constexpr int kJobs = 6;
  enum class Controls { Window, Terminal };
  // Page 1..7 as the front end shows it; an empty page outside that.
  [[nodiscard]] static HelpPage page(int number, Controls controls);
  // The terminal's own controls, as its help command lists them.
  [[nodiscard]] static std::vector<std::string_view> terminalControls();
  // Job 0..5: a name line and a few lines on how it plays.
  [[nodiscard]] static HelpPage job(int number);
};
