// SPDX-License-Identifier: MIT
// A SQLite file system for tests that behaves like a small disk. Files live on the real
// disk, but a write that would take the files it holds past a byte budget fails the way
// a full disk fails (SQLITE_FULL), and truncating or deleting a file gives its bytes
// back. Raising the budget is freeing space. Open a store on it with SqliteOptions::vfs.
#pragma once

#include <map>
#include <string>

struct sqlite3_vfs;

namespace engine::testing {

class FullDiskVfs {
 public:
  // Registers itself under name() (not as the default) for its lifetime.
  explicit FullDiskVfs(long long budgetBytes);
  ~FullDiskVfs();
  FullDiskVfs(const FullDiskVfs&) = delete;
  FullDiskVfs& operator=(const FullDiskVfs&) = delete;

  [[nodiscard]] const char* name() const { return name_.c_str(); }
  void setBudget(long long bytes) { budget_ = bytes; }
  [[nodiscard]] long long budget() const { return budget_; }
  // Bytes held by the files opened through this file system.
  [[nodiscard]] long long used() const;
  // Bytes held by the file with this path, 0 when it has none.
  [[nodiscard]] long long sizeOf(const std::string& path) const;
  // Writes refused so far for want of room.
  [[nodiscard]] int refusals() const { return refusals_; }

  // Called by the file wrappers.
  bool grow(const std::string& path, long long newEnd);
  void setSize(const std::string& path, long long size);
  void forget(const std::string& path);
  [[nodiscard]] sqlite3_vfs* real() const { return real_; }

 private:
  std::string name_;
  long long budget_;
  int refusals_ = 0;
  std::map<std::string, long long> sizes_;
  sqlite3_vfs* real_;
  sqlite3_vfs* vfs_;
};

}  // namespace engine::testing
