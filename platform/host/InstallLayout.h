// SPDX-License-Identifier: MIT
// Where an installed program finds the data shipped with it, from the folder it runs
// from: a plain prefix keeps it in share/kurogiri/ beside bin/, Debian's games layout
// in share/games/kurogiri/ beside games/. The install rules in dist/ follow the same rule.
#pragma once

#include <string>

class InstallLayout {
 public:
  // The data folder (holding assets/) of a program installed in programDir.
  [[nodiscard]] static std::string dataFolder(const std::string& programDir);

  static constexpr const char* kGamesFolder = "games";
};
