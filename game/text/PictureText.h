// SPDX-License-Identifier: MIT
// The words written on pictures: the help pages, the dialogs, the job descriptions,
// the title logo. The stand-in art paints them and the terminal prints them, so a
// player without pictures reads the same thing; the help pages are read in the
// terminal's own words for its controls.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class PictureText {
 public:
  // The lines on a picture or frame, top to bottom; empty when it carries none.
  [[nodiscard]] static std::vector<std::string> of(std::string_view image);
  // The word an icon stands for ("key" is the key count), "" when none.
  [[nodiscard]] static std::string iconWord(std::string_view image);
  // The number in a name such as "mob_12.png" or "help3.png"; -1 when none.
  [[nodiscard]] static int numberIn(std::string_view name);

  static constexpr const char* kDeleteQuestion = "キャラクターを削除しますか？";
  static constexpr const char* kDeleteWarning = "いまの冒険は失われ、元には戻らない。";
  static constexpr const char* kSoulsShort = "【闇の欠片】が足りない……";
  static constexpr const char* kSoulsNeeded = "この職業を解き放つのに必要な欠片";
  static constexpr const char* kSoulsAdvice = "闇を生き延びて、欠片を集めよ。";
  static constexpr const char* kCreationTitle = "闇を歩む者を定めよ";
  static constexpr const char* kLogo = "黒霧";
};
