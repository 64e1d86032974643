// SPDX-License-Identifier: MIT
// What a choice of the adventure screen costs, for the choices that offer goods at a
// price the screen does not draw (a shop's shelf, the apothecary's two ways to buy):
// the terminal lists the price beside the caption. Worked out from the choice's code
// and the saved run, as the shop works it out when the choice is pressed.
#pragma once

#include <optional>

[[nodiscard]] std::optional<int> smithyPrice(int code);      // SmithAndDumpShops.cpp
[[nodiscard]] std::optional<int> apothecaryPrice(int code);  // Church.cpp

[[nodiscard]] inline std::optional<int> choicePrice(int code) {
  if (auto price = smithyPrice(code)) return price;
  return apothecaryPrice(code);
}
