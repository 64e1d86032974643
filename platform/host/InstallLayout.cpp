// SPDX-License-Identifier: MIT
#include "platform/host/InstallLayout.h"

#include <filesystem>

#include "platform/host/DataDirectory.h"

namespace fs = std::filesystem;

// Works on the path's text alone, without reading the disk: "/usr/games" gives "/usr/share/games/"
// plus kAppFolder.
std::string InstallLayout::dataFolder(const std::string& programDir) {
  fs::path dir(programDir);
  // Otherwise filename() would be empty and share would land inside programDir.
  if (!dir.has_filename()) dir = dir.parent_path();  // "/usr/games/" names the same folder
  const fs::path share = dir.parent_path() / "share";
  if (dir.filename() == kGamesFolder) return (share / kGamesFolder / DataDirectory::kAppFolder).string();
  return (share / DataDirectory::kAppFolder).string();
}
