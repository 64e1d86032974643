// SPDX-License-Identifier: MIT
// The adventure screen's status read-outs as labelled values. The window draws them
// as bare numbers around the picture, where their place says what they are; read out
// or printed they need their names. The terminal prints them compact (two lines) or,
// on request, in full.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Label;
class Node;
}  // namespace engine

struct StatusReadout {
  bool shown = false;
  const engine::Node* screen = nullptr;  // the adventure screen the read-outs belong to
  std::string money, life, day, level, job, attack, defence, luck, exp, weapon, armor, elixirs, keys, souls;

  // Takes the label when it is one of the read-outs; false leaves it to the caller.
  bool take(const engine::Label& label);
  // Reads the values again from the saved run, for the read-outs the screen shows: a
  // screen may stand before the game builds its read-outs anew (a level gained).
  void refresh();

  [[nodiscard]] std::vector<std::string> compact() const;
  [[nodiscard]] std::vector<std::string> full() const;
};
