// SPDX-License-Identifier: MIT
// The music tracks of the adventure screen, named for where each plays. The number is
// the file's ("bgm_<n>.mp3") and what the store keeps to play it again on resume.
#pragma once

namespace music {
enum Track : int {
  kHub = 0,                // the map of the day in the fog
  kKindMan = 1,            // the beginners' house
  kQuiet = 2,              // an emptied house, after a death
  kRemains = 3,            // the remains of an adventurer
  kShop = 4,               // the smithy and the armourer's
  kChurch = 5,
  kTraining = 6,           // the training ground
  kApothecary = 7,
  kTavern = 8,
  kBottomOfDarkness = 9,   // where the player may sleep
  kDream = 10,
  kVault = 11,             // the treasure ruins
  kHorde = 12,             // surrounded; it plays on into the battle
  kClerics = 13,           // the figures in the dark
  kHouse = 14,             // someone's house
  kBattle = 30,
  kRareBattle = 31,
  kDread = 99,             // something terrible close by
};
}  // namespace music
