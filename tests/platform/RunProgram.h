// SPDX-License-Identifier: MIT
// Runs the kurogiri executable as a player would: arguments, a file on standard input,
// a few environment variables; collects its exit code, standard output and standard
// error. Also makes the temporary folders the runs use.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

struct ProgramRun {
  int exitCode = -1;
  std::string out;
  std::string err;
  [[nodiscard]] std::vector<std::string> outLines() const;
  [[nodiscard]] std::vector<std::string> errLines() const;
};

// A run that is ended from outside: SIGTERM after `afterSeconds`, with `watch` called
// about every millisecond until then (with the seconds since the start).
struct Interrupt {
  double afterSeconds = 0;  // 0: wait for the program to end by itself
  std::function<void(double)> watch;
};

// The program running while a test talks to it: on a pseudo-terminal, as a player
// types (real time, typed mode), or on a pipe that stays open (scripted mode).
class LiveProgram {
 public:
  enum class Input { Terminal, Pipe };
  // `env` changes the program's environment: a terminal without colour (TERM=xterm,
  // NO_COLOR=1) unless it says otherwise.
  explicit LiveProgram(const std::vector<std::string>& args, Input input = Input::Terminal,
                       const std::map<std::string, std::string>& env = {});
  ~LiveProgram();
  LiveProgram(const LiveProgram&) = delete;
  LiveProgram& operator=(const LiveProgram&) = delete;

  // Reads until the output holds `what` after `from`; false after `seconds`.
  bool waitFor(const std::string& what, size_t from, double seconds = 20);
  // Reads whatever comes for this long.
  void readFor(double seconds);
  void type(const std::string& text);
  // Sends the signal and waits for the end: the exit code, or minus the signal that
  // killed it (a shell would show both as 128 + the signal).
  int stop(int sig, double seconds = 20);
  // Whether the program ends by itself within `seconds`, reading its output meanwhile.
  bool endsWithin(double seconds);
  [[nodiscard]] const std::string& out() const { return out_; }
  [[nodiscard]] bool started() const { return pid_ > 0 && in_ >= 0; }

 private:
  pid_t pid_ = -1;
  int in_ = -1;   // what the test types
  int out_fd_ = -1;  // what the program prints (the same descriptor on a terminal)
  std::string out_;
};

// `input` becomes standard input (a file, so the program sees no terminal).
[[nodiscard]] ProgramRun runProgram(const std::vector<std::string>& args, const std::string& input = "",
                                    const std::map<std::string, std::string>& env = {},
                                    const Interrupt& interrupt = {});

