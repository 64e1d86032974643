// SPDX-License-Identifier: MIT
// SIGTERM, SIGHUP and SIGINT end the game as its own way out does: the handler only
// notes the signal, the front end stops between presses, the host closes the save
// (its log folded back into the file) and the program exits with 128 + the signal.
// A press under way is finished and saved first, never cut in half.
#pragma once

#include <istream>
#include <memory>
#include <streambuf>

namespace StopSignals {

// Installs the handlers; later calls do nothing.
void install();
// The signal that asked the game to end, or 0.
[[nodiscard]] int received();
// 128 + the signal when one came, else the given code.
[[nodiscard]] int exitCode(int code);

// A stream over a file descriptor whose reads give up (end of input) as soon as a
// signal has come, even one that came just before the read began. Scripted play
// reads its lines through it, so a signal never waits for the next line.
class Input : public std::istream {
 public:
  explicit Input(int fd);
  ~Input() override;
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

 private:
  std::unique_ptr<std::streambuf> buf_;
};

}  // namespace StopSignals
