#include "platform/host/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/store/Durable.h"

namespace fs = std::filesystem;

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
  if (home.empty()) return {"", "no data folder: set HOME or XDG_DATA_HOME, or give --data-dir DIR"};
  return {(fs::path(home) / ".local" / "share" / kAppFolder).string(), ""};
}

std::string DataDirectory::prepare(const std::string& dir) {
  std::error_code ec;
  const fs::path p(dir);
  if (fs::exists(p, ec)) {
    if (!fs::is_directory(p, ec)) return "cannot use data folder " + dir + ": it is not a folder";
  } else {
    // Each new folder is synced into its parent before anything is saved in it.
    if (std::string why = engine::makeFoldersDurably(p); !why.empty())
      return "cannot create data folder " + dir + ": " + why;
  }
  if (access(p.c_str(), R_OK | W_OK | X_OK) != 0)
    return "cannot use data folder " + dir + ": " + std::strerror(errno);
  return "";
}

std::string DataDirectory::storePath(const std::string& dir) { return (fs::path(dir) / kStoreFile).string(); }
