// SPDX-License-Identifier: MIT
// The hall of fame as a panel: the ten best runs of this save, best first, and the
// run just ended marked (listed below the ten when it is not among them).
#pragma once

#include <functional>
#include <memory>

class ListPanel;

class HallOfFamePanel {
 public:
  HallOfFamePanel() = delete;
  // markLatest: the game over shows it, with the newest record marked.
  [[nodiscard]] static std::shared_ptr<ListPanel> create(bool markLatest, std::function<void()> onClose);
};
