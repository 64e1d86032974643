// SPDX-License-Identifier: MIT
// The command line of the kurogiri executable: what a player may ask for (terminal or
// window, seed, data and asset folders, fullscreen, sound, diagnostics) and the few
// options that let a script drive the window and keep a picture of it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/host/ExitCodes.h"

struct Options {
  bool tty = false;
  bool plain = false;  // the terminal for listening (implies tty)
  std::optional<long> seed;
  std::string language;   // empty: the save's choice, else the locale's
  std::string dataDir;    // empty: the default data folder
  std::string assetsDir;  // empty: the default asset folders
  bool fullscreen = false;
  bool mute = false;
  bool verbose = false;
  bool trace = false;  // the scenes' own step-by-step lines as well (implies verbose)
  bool help = false;
  bool version = false;
  // Window only: play the lines of this file as input (as typed in the terminal).
  std::string inputFile;
  // Window only: write a PNG of the screen once the input has been played, then quit.
  std::string screenshot;
  int frames = 2;  // frames drawn after the input before the picture is taken
  // Window only: first window size in screen points (0: fit the screen).
  int width = 0;
  int height = 0;
};

class CommandLine {
 public:
  struct Result {
    Options options;
    std::string error;  // one line for the player; empty when the line was understood
  };

  // Reads the arguments after the program name. "--name value" and "--name=value" both work.
  [[nodiscard]] static Result parse(const std::vector<std::string>& args);
  [[nodiscard]] static std::string usage();
  [[nodiscard]] static std::string version();
};
