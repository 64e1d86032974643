// SPDX-License-Identifier: MIT
// The language the front ends show the game in. At start: the command line's, else the
// one kept in the save, else the locale's; in play, the settings panel's row switches
// it and the game keeps the choice in the save. The translation itself is the
// Translator's; the game and its save never see anything but Japanese.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Preferences;
}

class LanguageChoice {
 public:
  // Where the compiled catalogues are looked for: beside the program (the build tree)
  // and in the installed tree's share/locale.
  [[nodiscard]] static std::vector<std::string> catalogFolders(const std::string& programDir);
  // Before the save is open (so its messages are in the player's language): the command
  // line's language, else the locale's. False (and a line in why) when the command line
  // names a language with no catalogue.
  static bool start(const std::string& flag, const std::vector<std::string>& folders, std::string& why);
  // Once the save is open: its kept choice, when the command line named none.
  static void fromSave(engine::Preferences& prefs);
  // Offers the settings panel's language row, when there is a language to switch to.
  static void offerInSettings();
};
