// SPDX-License-Identifier: MIT
// The settings panel's language row. The game shows the row and keeps the choice in
// the save; a host that can show the game in other languages says what the row reads
// and switches. Without one installed the panel has no such row.
#pragma once

#include <string>

struct LanguageMenu {
  std::string (*caption)() = nullptr;  // what the row reads now
  std::string (*next)() = nullptr;     // switches to the next language; its code, to keep
};

void installLanguageMenu(const LanguageMenu& menu);
[[nodiscard]] const LanguageMenu& languageMenu();
