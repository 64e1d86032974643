// SPDX-License-Identifier: MIT
#include "platform/host/StopSignals.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace StopSignals {
namespace {

volatile sig_atomic_t gSignal = 0;
// Written by the handler, so a reader waiting in poll wakes even when the signal came
// between its last look at gSignal and the wait.
int gWake[2] = {-1, -1};

constexpr std::array<int, 3> kSignals = {SIGTERM, SIGHUP, SIGINT};
constexpr size_t kBufferSize = 4096;

void onSignal(int sig) {
  const int saved = errno;
  if (gSignal == 0) gSignal = sig;
  if (gWake[1] >= 0) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(gWake[1], &byte, 1);
  }
  errno = saved;
}

class FdBuffer : public std::streambuf {
 public:
  explicit FdBuffer(int fd) : fd_(fd) {}

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    for (;;) {
      if (gSignal != 0) return traits_type::eof();
      std::array<pollfd, 2> fds{pollfd{fd_, POLLIN, 0}, pollfd{gWake[0], POLLIN, 0}};
      const int ready = ::poll(fds.data(), gWake[0] >= 0 ? 2 : 1, -1);
      if (ready < 0) {
        if (errno == EINTR) continue;
        return traits_type::eof();
      }
      if (gSignal != 0) return traits_type::eof();
      if (fds[0].revents == 0) continue;
      const ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return traits_type::eof();
      setg(buffer_.data(), buffer_.data(), buffer_.data() + n);
      return traits_type::to_int_type(*gptr());
    }
  }

 private:
  int fd_;
  std::array<char, kBufferSize> buffer_{};
};

}  // namespace

void install() {
  if (gWake[0] >= 0) return;
  if (::pipe2(gWake, O_CLOEXEC | O_NONBLOCK) != 0) gWake[0] = gWake[1] = -1;
  struct sigaction sa {};
  sa.sa_handler = onSignal;
  sigemptyset(&sa.sa_mask);
  // Other calls carry on as if nothing came; the waits that must end wake through the pipe.
  sa.sa_flags = SA_RESTART;
  for (int sig : kSignals) ::sigaction(sig, &sa, nullptr);
}

int received() { return gSignal; }

int exitCode(int code) { return gSignal != 0 ? 128 + gSignal : code; }

Input::Input(int fd) : std::istream(nullptr), buf_(std::make_unique<FdBuffer>(fd)) { rdbuf(buf_.get()); }

Input::~Input() = default;

}  // namespace StopSignals
