// SPDX-License-Identifier: MIT
// What the program asks of a front end (the window or the terminal): the audio the
// game plays through, and playing a game host until the game ends. The host is built
// on the front end's audio, so a front end is made first and plays what it is given.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Preferences.h"

class GameHost;

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;
  [[nodiscard]] virtual engine::Audio& audio() = 0;
  // Starts the host's title screen and plays until the game ends; returns the exit
  // code. notice is one line for the player (the save opened with a problem), or "".
  virtual int run(GameHost& host, const std::string& notice) = 0;
};

// Builds the game host on the save and the front end's audio and plays it there.
int play(FrontEnd& frontEnd, std::unique_ptr<engine::StoreBackend> backend,
         const std::vector<std::string>& assetDirs, const std::string& notice);
