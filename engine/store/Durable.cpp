// SPDX-License-Identifier: MIT
#include "engine/store/Durable.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "engine/Log.h"

namespace engine {
namespace {

// Makes files and folder entries durable with fsync, handing back errno's text on failure and ""
// on success. makeFoldersDurably walks up to the nearest existing ancestor, then creates
// downwards, syncing the holder of each new folder.
std::string syncOpened(const std::filesystem::path& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  std::string why;
  // The reason is taken before close, which may change errno.
  if (::fsync(fd) != 0) why = std::strerror(errno);
  ::close(fd);
  return why;
}

}  // namespace

std::string syncFolder(const std::filesystem::path& dir) {
  return syncOpened(dir.empty() ? std::filesystem::path(".") : dir, O_RDONLY | O_DIRECTORY);
}

std::string syncFile(const std::filesystem::path& file) { return syncOpened(file, O_RDONLY); }

std::filesystem::path holdingFolder(const std::filesystem::path& path) {
  std::filesystem::path p = path;
  if (!p.has_filename()) p = p.parent_path();  // "a/b/" names the folder b
  const std::filesystem::path parent = p.parent_path();
  return parent.empty() ? std::filesystem::path(".") : parent;
}

std::string makeFoldersDurably(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> missing;
  std::filesystem::path at = dir;
  if (!at.has_filename()) at = at.parent_path();
  struct stat st {};
  // With only a present, a/b/c leaves a/b/c then a/b in missing. lstat does not follow links, so a
  // dangling link counts as present.
  while (!at.empty() && ::lstat(at.c_str(), &st) != 0) {
    if (errno != ENOENT) return std::strerror(errno);
    missing.push_back(at);
    // The root is its own parent: without this the walk would never end.
    if (at == at.root_path()) break;
    at = at.parent_path();
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    // EEXIST is accepted because the folder may have appeared since the walk.
    if (::mkdir(it->c_str(), 0777) != 0 && errno != EEXIST) return std::strerror(errno);
    // A folder that cannot be synced (some file systems refuse) is still used.
    if (std::string why = syncFolder(holdingFolder(*it)); !why.empty())
      log("store: cannot sync the folder holding %s: %s", it->c_str(), why.c_str());
  }
  return "";
}

}  // namespace engine
