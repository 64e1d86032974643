// SPDX-License-Identifier: MIT
// The floor under any durable save on a disk: one page written in place and made
// durable, as a log append that does not grow its file would be. The benchmarks time
// the store beside it, on the same disk, to say what the store adds.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

class SyncFloor {
 public:
  SyncFloor(const std::string& path, size_t bytes = 4096) : page_(bytes, 'k') {
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT, 0644);
    // The file is laid out first, so the timed writes change no size.
    ok_ = fd_ >= 0 && ::pwrite(fd_, page_.data(), page_.size(), 0) == static_cast<ssize_t>(page_.size()) &&
          ::fsync(fd_) == 0;
  }
  ~SyncFloor() {
    if (fd_ >= 0) ::close(fd_);
  }
  SyncFloor(const SyncFloor&) = delete;
  SyncFloor& operator=(const SyncFloor&) = delete;
  [[nodiscard]] bool ok() const { return ok_; }
  void write() {
    page_[0] = static_cast<char>(page_[0] + 1);
    ok_ = ok_ && ::pwrite(fd_, page_.data(), page_.size(), 0) == static_cast<ssize_t>(page_.size()) &&
          ::fdatasync(fd_) == 0;
  }

 private:
  std::vector<char> page_;
  int fd_ = -1;
  bool ok_ = false;
};
