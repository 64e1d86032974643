// SPDX-License-Identifier: MIT
// One run of the program as both front ends share it: the save opened from the data
// folder, the asset catalogue with its search folders, the director and the
// application delegate. A front end builds one, gives it an audio back end, starts
// it and then drives the director (ticks, touches, keys) and draws what it holds.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/AssetCatalog.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Preferences.h"
#include "game/app/AppDelegate.h"

class GameHost {
 public:
  struct SaveResult {
    int exitCode = 0;    // kExitOk unless the game must not start
    std::string error;   // one line when exitCode is not kExitOk
    std::string notice;  // one line for the player when the save opened with a problem
    std::unique_ptr<engine::StoreBackend> backend;
  };

  // Opens (or creates) the save in a prepared data folder.
  [[nodiscard]] static SaveResult openSave(const std::string& dataDir);

  // The folders searched for asset files: the one given, or the player's folder in
  // the data folder and the folders that ship beside the program.
  [[nodiscard]] static std::vector<std::string> assetFolders(const std::string& flag, const std::string& dataDir,
                                                             const std::string& programDir);

  GameHost(std::unique_ptr<engine::StoreBackend> backend, engine::Audio& audio,
              const std::vector<std::string>& assetDirs);
  ~GameHost();
  GameHost(const GameHost&) = delete;
  GameHost& operator=(const GameHost&) = delete;

  // Shows the title screen.
  void start();

  [[nodiscard]] engine::Director& director() { return director_; }
  [[nodiscard]] engine::Preferences& prefs() { return prefs_; }
  [[nodiscard]] engine::AssetCatalog& assets() { return assets_; }
  [[nodiscard]] AppDelegate& delegate() { return delegate_; }

 private:
  engine::Preferences prefs_;
  engine::AssetCatalog assets_;
  engine::Director director_;
  AppDelegate delegate_;
};
