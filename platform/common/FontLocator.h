// SPDX-License-Identifier: MIT
// Finds a system font for the game's text when the assets do not hold the font it
// names: a bold Japanese Mincho from fontconfig's list (Noto Serif CJK JP Bold first,
// then any Japanese serif, then any Japanese face), and for the English edition a bold
// Latin serif (Linux Libertine O Bold first, then any bold serif); always a real face,
// never a synthetic bold.
#pragma once

#include <optional>
#include <string>
#include <vector>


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

  // The system face that stands in for a font the assets do not hold; nullopt when the
  // machine has no usable font. The list is read once.
  [[nodiscard]] std::optional<FontFace> systemFace();

  // The system's bold Latin serif for texts in a Latin script; nullopt when none.
  [[nodiscard]] std::optional<FontFace> latinFace();

  // The best Japanese face among the system's fonts.
  [[nodiscard]] static std::optional<FontFace> choose(const std::vector<Entry>& entries);
  // The best bold Latin serif among them; nullopt when none is bold and serif.
  [[nodiscard]] static std::optional<FontFace> chooseLatin(const std::vector<Entry>& entries);
  // Reads the system font list through fontconfig's command-line tool.
  [[nodiscard]] static std::vector<Entry> systemFonts();
  [[nodiscard]] static std::vector<Entry> latinFonts();

 private:
  std::optional<std::optional<FontFace>> system_;
  std::optional<std::optional<FontFace>> latin_;
};
