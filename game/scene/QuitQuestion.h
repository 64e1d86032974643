// SPDX-License-Identifier: MIT
// The question asked before the game closes: "終了しますか" with はい and いいえ, いいえ
// first. It lies over whatever screen is running and is an overlay of its own, so the
// back key answers いいえ. It writes nothing: いいえ leaves the save as it was, はい
// commits what is pending and asks the front end to close.
#pragma once

class QuitQuestion {
 public:
  // Opens the question over the running scene (once: a second call while it is open does nothing).
  static void open();
  [[nodiscard]] static bool isOpen();

  static constexpr const char* kQuestion = "ゲームを終了しますか？";
  static constexpr const char* kSaved = "ここまでの記録は保存されています。";
  static constexpr const char* kYes = "はい";
  static constexpr const char* kNo = "いいえ";
  static constexpr const char* kName = "quitQuestion";
  static constexpr int kYesTag = 19001;
  static constexpr int kNoTag = 19002;
};
