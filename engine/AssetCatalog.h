// SPDX-License-Identifier: MIT
// Every picture and sprite frame the game names, with its nominal size in points, so
// layout and hit-testing are the same headless and on screen; plus where real asset
// files are looked for. The built-in manifest is compiled in; an assets folder may
// carry its own `manifest` whose lines override or extend it.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Types.h"

namespace engine {

class AssetCatalog {
 public:
  AssetCatalog();  // loaded with the built-in manifest

  // Reads manifest text: lines "image NAME W H" or "frame NAME W H SHEET"; '#' starts a comment.
  // Returns the number of lines it could not read.
  int loadManifest(std::string_view text);
  // Adds a folder to search for real files (and reads its manifest, if any).
  void addSearchPath(const std::string& dir);
  [[nodiscard]] const std::vector<std::string>& searchPaths() const { return paths_; }

  [[nodiscard]] bool knows(std::string_view name) const;
  // Nominal size; unknown names get a small default so nothing collapses.
  [[nodiscard]] Size sizeOf(std::string_view name) const;
  [[nodiscard]] bool isFrame(std::string_view name) const;
  // The sprite sheet a frame belongs to, "" for plain images.
  [[nodiscard]] std::string sheetOf(std::string_view name) const;
  [[nodiscard]] std::vector<std::string> names() const;

  // The real file for an asset name (a path under a search path), if present.
  [[nodiscard]] std::optional<std::string> findFile(std::string_view name) const;

  // Sprite sheets currently loaded (the game drops and loads them per screen).
  void loadSheet(const std::string& sheet) { sheets_.insert(sheet); }
  void unloadSheet(const std::string& sheet) { sheets_.erase(sheet); }
  [[nodiscard]] bool sheetLoaded(const std::string& sheet) const { return sheets_.count(sheet) > 0; }

  static constexpr Size kDefaultSize{64, 64};

 private:
  struct Entry {
    Size size;
    std::string sheet;
  };
  std::map<std::string, Entry, std::less<>> entries_;
  std::vector<std::string> paths_;
  std::set<std::string> sheets_;
};

// The manifest compiled into the program (generated from assets/manifest).
extern const char* const kBuiltinManifest;

}  // namespace engine
