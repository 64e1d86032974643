// Finds the fonts the game's text is drawn with: a file of the font's own name in the
// assets ("AozoraMincho-bold.ttf" in assets/fonts/), else a bold Japanese Mincho from
// the system's font list (Noto Serif CJK JP Bold first, then any Japanese serif, then
// any Japanese face), always a real face, never a synthetic bold.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/AssetCatalog.h"

struct FontFace {
  std::string path;
  int index = 0;  // the face within a font collection
  std::string description;
};

class FontLocator {
 public:
  // One line of the system's font list: file, face index, family, style.
  struct Entry {
    std::string file;
    int index = 0;
    std::string family;
    std::string style;
  };

  explicit FontLocator(const engine::AssetCatalog& assets) : assets_(assets) {}

  // The face for a TrueType font name; nullopt when the machine has no usable font.
  [[nodiscard]] std::optional<FontFace> find(const std::string& fontName);

  // The best Japanese face among the system's fonts.
  [[nodiscard]] static std::optional<FontFace> choose(const std::vector<Entry>& entries);
  // Reads the system font list through fontconfig's command-line tool.
  [[nodiscard]] static std::vector<Entry> systemFonts();

 private:
  const engine::AssetCatalog& assets_;
  std::optional<std::optional<FontFace>> system_;
};
