// SPDX-License-Identifier: MIT
// Reads what the screen shows from the scene graph, the same way for every screen:
// the text-box lines, the other labels (the status read-outs), and every menu item a
// touch can reach now with a key and a caption. The terminal prints this; the window
// uses it for the number keys and for scripted input.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Menu.h"
#include "platform/host/StatusReadout.h"

struct ScreenItem {
  engine::MenuItem* item = nullptr;
  std::string key;      // "1".."8" for the choice buttons, letters for the others
  std::string caption;   // what the player reads on it, in the player's language
  std::string original;  // the game's own words for it, taken as typed too
  std::string note;      // printed after the caption, not typed: what it costs ("（金貨 30 枚）")
};

struct ScreenView {
  static constexpr int kChoices = 8;

  std::vector<std::string> text;      // the text-box lines (empty ones inside kept, trailing ones dropped)
  std::vector<std::string> pictures;  // words written on the pictures shown (help pages, dialogs)
  // The other labels, one row per line: the top of the screen, then the left half,
  // then the right half, each top to bottom.
  std::vector<std::string> readouts;
  std::vector<std::string> readoutItems;  // the same read-outs one by one, in the same order
  StatusReadout status;                   // the adventure screen's own read-outs, labelled
  std::vector<ScreenItem> items;          // what can be chosen, choice buttons first, then letters
  // Choice buttons 1..8 that a press can reach now, listed or not (an empty button
  // still answers its press).
  std::array<engine::MenuItem*, kChoices> choices{};

  // The item a typed line names: its key, or its caption exactly (in the player's
  // language or the game's). nullptr when none.
  [[nodiscard]] engine::MenuItem* find(const std::string& line) const;
};

class ScreenReader {
 public:
  [[nodiscard]] static ScreenView read(const engine::Director& director);

  // A picture drawn above something hides it when it is this opaque and covers at
  // least this share of the screen (a dialog, the help pages, a veil).
  static constexpr int kOverlayOpacity = 128;
  static constexpr float kOverlayShare = 0.2f;
  // Labels whose centres lie this close in height are read as one row.
  static constexpr float kRowTolerance = 12;
  // Read-outs whose centres lie above this share of the height are read first, across.
  static constexpr float kTopBand = 0.8f;
  // An icon this far left of a label (or a little into it) names what the label counts.
  static constexpr float kIconReach = 40;
  static constexpr float kIconOverlap = 12;
  // A table's rows (cells named engine::kCellName) are laid out for a terminal this
  // wide, the cells this far apart; a name shortened ends in the ellipsis.
  static constexpr int kTableColumns = 80;
  static constexpr const char* kCellGap = "  ";
  static constexpr const char* kEllipsis = "…";
  static constexpr int kShortestName = 4;
};
