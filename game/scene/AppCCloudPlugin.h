// SPDX-License-Identifier: MIT
// Desktop stand-in for the advertising and leaderboard SDK: start-up settings are
// kept and logged, the quit confirmation is the game's own question (QuitQuestion),
// and the list of recommended apps and the leaderboard only log. Nothing waits.
#pragma once

#include <string>

class AppCCloudPlugin {
 public:
  static void setOptions(int options);
  static void setMK_iOS(const std::string& mediaKey);
  static void start();

  // What start-up handed over (the desktop has no SDK to hand it to).
  [[nodiscard]] static int options();
  [[nodiscard]] static const std::string& mediaKey();
  [[nodiscard]] static bool started();

  class Ad {
   public:
    static void showCutinFinish();
    static void openAdListView();
  };
  class Gamers {
   public:
    static void setLeaderBoard(int boardId, int score);
    static void showGamersView();
  };
};
