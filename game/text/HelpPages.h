// The words of the seven help pages and of the six job descriptions shown on character
// creation: how the game is played, in the game's own Japanese.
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
  // Page 1..7; an empty page outside that.
  [[nodiscard]] static HelpPage page(int number);
  // Job 0..5: a name line and a few lines on how it plays.
  [[nodiscard]] static HelpPage job(int number);
};
