// SPDX-License-Identifier: MIT
#include "platform/host/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/store/Durable.h"
#include "platform/common/Translator.h"

namespace fs = std::filesystem;

// Chooses the folder for the save, makes it usable and names the store file in it. resolve only
// works out a path, from the flag, then the environment, then the password database, and touches
// no folder; prepare then creates or checks that path. Both report failure as text, with an empty
// string meaning success.
DataDirectory::Result DataDirectory::resolve(const std::string& flag, const Env& env) {
  if (!flag.empty()) return {flag, ""};
  // A relative XDG_DATA_HOME is to be ignored, as XDG asks.
  if (const char* xdg = env("XDG_DATA_HOME"); xdg && *xdg && xdg[0] == '/')
    return {(fs::path(xdg) / kAppFolder).string(), ""};
  std::string home;
  if (const char* h = env("HOME"); h && *h) {
    home = h;
  } else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) {
    home = pw->pw_dir;
  }
  if (home.empty()) return {"", "データフォルダがない: HOME か XDG_DATA_HOME を設定するか、--data-dir DIR を指定せよ"};
  return {(fs::path(home) / ".local" / "share" / kAppFolder).string(), ""};
}

std::string DataDirectory::prepare(const std::string& dir) {
  // With ec these queries do not throw; a failed exists counts as missing, and creating the folder
  // then reports the reason.
  std::error_code ec;
  const fs::path p(dir);
  if (fs::exists(p, ec)) {
    if (!fs::is_directory(p, ec)) return Translator::compose("データフォルダ %s を使えない: フォルダではない", {dir});
  } else {
    // Each new folder is synced into its parent before anything is saved in it.
    if (std::string why = engine::makeFoldersDurably(p); !why.empty())
      return Translator::compose("データフォルダ %s を作れない: %s", {dir, why});
  }
  // Using files in a folder needs search permission (X_OK) besides read and write.
  if (access(p.c_str(), R_OK | W_OK | X_OK) != 0)
    return Translator::compose("データフォルダ %s を使えない: %s", {dir, std::strerror(errno)});
  return "";
}

std::string DataDirectory::storePath(const std::string& dir) { return (fs::path(dir) / kStoreFile).string(); }
