// Desktop stand-in for the advertising and leaderboard SDK: start-up settings are
// kept and logged, the quit confirmation ends the game cleanly, the rest only logs.
#pragma once

#include <string>

class AppCCloudPlugin {
 public:
  static void setOptions(int options);
  static void setMK_iOS(const std::string& mediaKey);
  static void start();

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
