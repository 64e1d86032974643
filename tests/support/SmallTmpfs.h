// SPDX-License-Identifier: MIT
// A real little tmpfs of a chosen size, mounted on a folder of its own for one test and
// unmounted when the test ends, even one cut short by a failed assertion. A filler file
// takes up the free room to the last byte and gives some of it back. Mounting needs
// root and the right to mount; ready() says whether it worked.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <string>

#include "tests/support/TempDir.h"

class SmallTmpfs {
 public:
  // `size` as mount takes it: "64k", "2m".
  explicit SmallTmpfs(const std::string& size) {
    if (::geteuid() != 0 || dir_.path().empty()) return;
    mounted_ = ::mount("tmpfs", dir_.path().c_str(), "tmpfs", 0, ("size=" + size).c_str()) == 0;
  }
  ~SmallTmpfs() {
    if (filler_ >= 0) ::close(filler_);
    if (mounted_) ::umount2(dir_.path().c_str(), MNT_DETACH);
  }
  SmallTmpfs(const SmallTmpfs&) = delete;
  SmallTmpfs& operator=(const SmallTmpfs&) = delete;

  [[nodiscard]] bool ready() const { return mounted_; }
  [[nodiscard]] std::string path() const { return dir_.path().string(); }

  // Leaves not one byte free: blocks while they fit, then single bytes.
  void fill() {
    if (filler_ < 0) filler_ = ::open((dir_ / "filler").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(filler_, 0);
    const std::string block(4096, 'f');
    off_t end = ::lseek(filler_, 0, SEEK_END);
    while (::pwrite(filler_, block.data(), block.size(), end) > 0) end = ::lseek(filler_, 0, SEEK_END);
    while (::pwrite(filler_, "f", 1, end) == 1) ++end;
  }
  // Gives back `bytes` of what fill() took.
  void free(long long bytes) {
    const off_t end = ::lseek(filler_, 0, SEEK_END);
    ASSERT_EQ(::ftruncate(filler_, end > bytes ? end - bytes : 0), 0);
  }

 private:
  TempDir dir_;
  bool mounted_ = false;
  int filler_ = -1;
};
