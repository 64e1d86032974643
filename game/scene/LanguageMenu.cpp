// SPDX-License-Identifier: MIT
#include "game/scene/LanguageMenu.h"

namespace {
// Holds the one language menu, replaced whole by each install and null before the first.
LanguageMenu& installed() {
  static LanguageMenu menu;
  return menu;
}
}  // namespace

void installLanguageMenu(const LanguageMenu& menu) { installed() = menu; }

const LanguageMenu& languageMenu() { return installed(); }
