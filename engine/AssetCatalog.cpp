// SPDX-License-Identifier: MIT
#include "engine/AssetCatalog.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

// Turns manifest text into a map from asset name to size and sheet, answers queries from it, and
// separately looks for real files in the search folders. The built-in text is read first, so a
// folder's manifest, read later by addSearchPath, replaces entries of the same name. findFile
// never consults the map, so a name can have a size without a file, or a file without a size.
AssetCatalog::AssetCatalog() { loadManifest(kBuiltinManifest); }

int AssetCatalog::loadManifest(std::string_view text) {
  int bad = 0;
  std::istringstream in{std::string(text)};
  std::string line;
  while (std::getline(in, line)) {
    // Cut before parsing, so a line holding just a comment becomes blank and is skipped without
    // counting as bad.
    if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::istringstream fields(line);
    std::string kind, name, sheet;
    float w = 0, h = 0;
    if (!(fields >> kind)) continue;
    if (!(fields >> name >> w >> h) || w < 0 || h < 0 || (kind != "image" && kind != "frame")) {
      ++bad;
      continue;
    }
    if (kind == "frame") fields >> sheet;
    // Replaces the whole entry: a later "image" line for a frame's name also clears its sheet.
    entries_[name] = Entry{{w, h}, sheet};
  }
  return bad;
}

void AssetCatalog::addSearchPath(const std::string& dir) {
  paths_.push_back(dir);
  std::ifstream f(std::filesystem::path(dir) / "manifest");
  if (!f) return;
  std::stringstream ss;
  ss << f.rdbuf();
  loadManifest(ss.str());
}

bool AssetCatalog::knows(std::string_view name) const { return entries_.find(name) != entries_.end(); }

Size AssetCatalog::sizeOf(std::string_view name) const {
  auto it = entries_.find(name);
  return it == entries_.end() ? kDefaultSize : it->second.size;
}

bool AssetCatalog::isFrame(std::string_view name) const {
  auto it = entries_.find(name);
  return it != entries_.end() && !it->second.sheet.empty();
}

std::string AssetCatalog::sheetOf(std::string_view name) const {
  auto it = entries_.find(name);
  return it == entries_.end() ? std::string() : it->second.sheet;
}

std::vector<std::string> AssetCatalog::names() const {
  std::vector<std::string> out;
  for (const auto& [k, v] : entries_) out.push_back(k);
  return out;
}

std::optional<std::string> AssetCatalog::findFile(std::string_view name) const {
  // Names come from the game's own tables, but keep a hand-made manifest from
  // reaching outside the assets folder.
  const std::filesystem::path rel{std::string(name)};
  if (name.empty() || rel.is_absolute()) return std::nullopt;
  for (const auto& part : rel)
    if (part == "..") return std::nullopt;
  // The folder added first wins here, while among manifest entries the last one read wins.
  for (const auto& dir : paths_) {
    std::error_code ec;
    // The empty path stands for the folder itself: "a.png" under "assets" tries assets/a.png, then
    // assets/images/a.png, and so on.
    for (const auto& sub : {std::filesystem::path(), std::filesystem::path("images"),
                            std::filesystem::path("sounds"), std::filesystem::path("fonts")}) {
      auto p = std::filesystem::path(dir) / sub / rel;
      // With the error code, a path that cannot be examined counts as not found instead of
      // throwing.
      if (std::filesystem::is_regular_file(p, ec)) return p.string();
    }
  }
  return std::nullopt;
}

}  // namespace engine
