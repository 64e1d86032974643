// SPDX-License-Identifier: MIT
// Where the save lives: --data-dir, else $XDG_DATA_HOME/kurogiri, else
// ~/.local/share/kurogiri. The folder is created when missing and checked before the
// store is opened, so an unusable folder is one clear line instead of a lost save.
#pragma once

#include <functional>
#include <string>

class DataDirectory {
 public:
  using Env = std::function<const char*(const char*)>;

  struct Result {
    std::string path;   // the folder (set when error is empty)
    std::string error;  // one line for the player
  };

  // The folder the options and environment name; "" with an error when there is none.
  [[nodiscard]] static Result resolve(const std::string& flag, const Env& env);
  // Creates the folder (and its parents) when missing, each made durable in its
  // parent before the first press is saved, and checks that the game can write there.
  [[nodiscard]] static std::string prepare(const std::string& dir);
  // The store's file inside the folder.
  [[nodiscard]] static std::string storePath(const std::string& dir);

  static constexpr const char* kAppFolder = "kurogiri";
  static constexpr const char* kStoreFile = "kurogiri.sqlite3";
};
