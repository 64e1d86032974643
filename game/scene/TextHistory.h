// SPDX-License-Identifier: MIT
// The texts the text box has shown in this run, oldest first, kept in a bounded table
// of the save so they outlive a resume, and cleared when a new run starts. Each press
// adds its text in the press's own transaction; the adventure screen shows them in a
// ListPanel.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Records.h"

class ListPanel;

class TextHistory {
 public:
  TextHistory() = delete;

  [[nodiscard]] static const engine::TableSpec& table();
  // A text as scenes give it ("^" ends a line). Empty texts, and the text shown last
  // shown again (a resumed screen), add nothing.
  static void remember(const std::string& text);
  static void clear();
  [[nodiscard]] static std::vector<std::string> texts();
  // The panel: every text's lines, a gap between texts, opened on the newest page.
  [[nodiscard]] static std::shared_ptr<ListPanel> panel();

  static constexpr int kKept = 200;
  static constexpr const char* kTitle = "これまでの文章";
  static constexpr const char* kEmpty = "まだ何も語られていない。";
};
