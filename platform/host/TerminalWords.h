// SPDX-License-Identifier: MIT
// The words the terminal and the screen reader add to what the game shows: answers to
// a typed line, notes beside read-outs. They are the game's own Japanese, kept here
// together so that a translation finds every one of them.
#pragma once

struct TerminalWords {
  static constexpr const char* kNoStatus = "（ステータスはこの画面にない）";
  static constexpr const char* kNothingHappens = "（変化なし）";
  static constexpr const char* kEmptyButton = "（何も起きない）";
  static constexpr const char* kNoSuchChoice = "その選択肢はない: ";
  static constexpr const char* kNotYet = "まだ選べない: ";
  static constexpr const char* kNoticeMark = "！ ";
  // A price beside a caption: "ボロいシャツ（金貨 30 枚）".
  static constexpr const char* kPriceNote = "（金貨 %d 枚）";
  // The locked job's own price and the fragments held.
  static constexpr const char* kSoulsNeeded = "闇の欠片 %d が必要（所持 %d）";
};
