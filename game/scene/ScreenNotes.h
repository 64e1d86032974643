// SPDX-License-Identifier: MIT
// What the screens know and do not draw, for a reader of the screen such as the
// terminal: the price of a choice that offers goods at one, the adventure screen's
// read-outs fresh from the saved run, and the names of character creation's fragment
// counts. A reader includes this and FrameNodes.h, never a screen's own header.
#pragma once

#include <optional>
#include <string>

namespace engine {
class Node;
}

// The texts the adventure screen's read-outs are built with (the life numbers aside:
// they may show a life on its way).
struct ReadoutTexts {
  std::string money, souls, day, job, level, attack, defence, luck, exp, weapon, armor, elixirs, keys;
};

// The price of choice button `index` (0..7) when `button` lies on the adventure screen
// and its choice offers goods at a price (a shop's shelf, the apothecary).
[[nodiscard]] std::optional<int> choiceButtonPrice(const engine::Node& button, int index);
// The read-outs as the saved run has them now, when `screen` is the adventure screen: a
// screen may stand before the game builds its read-outs anew (a level gained).
[[nodiscard]] std::optional<ReadoutTexts> freshReadouts(const engine::Node* screen);

// Character creation's balance and the locked job dialog's price, found by name.
inline constexpr const char* kSoulsHeldName = "soulsHeld";
inline constexpr const char* kSoulsNeededName = "soulsNeeded";
