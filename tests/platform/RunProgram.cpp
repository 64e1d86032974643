// SPDX-License-Identifier: MIT
#include "RunProgram.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

// Starts the executable in two ways and gathers what it prints. runProgram is the one-shot path:
// input, output and errors go through files in a temporary folder, and the results are read back
// after the child has ended. LiveProgram keeps a child on a pseudo-terminal or a pair of pipes,
// and waitFor is the one place that reads from it, so readFor, stop and endsWithin all add to out_
// through it. pid_ is positive only while a child is still to be reaped, which the destructor
// relies on.
extern char** environ;

namespace {

// A final newline adds no empty line, but inner ones are kept: "a\n\nb\n" gives "a", "", "b", and
// an empty string gives no lines.
std::vector<std::string> split(const std::string& s) {
  std::vector<std::string> lines;
  std::istringstream in(s);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A file that cannot be opened reads as an empty string.
std::string slurp(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

}  // namespace

std::vector<std::string> ProgramRun::outLines() const { return split(out); }
std::vector<std::string> ProgramRun::errLines() const { return split(err); }

ProgramRun runProgram(const std::vector<std::string>& args, const std::string& input,
                      const std::map<std::string, std::string>& env, const Interrupt& interrupt) {
  TempDir io;
  const auto in = io.path() / "in", out = io.path() / "out", err = io.path() / "err";
  // The unnamed stream closes at the end of this statement, so the input is fully on disk before
  // the child opens it.
  std::ofstream(in, std::ios::binary) << input;

  std::vector<std::string> argv{KUROGIRI_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> cargv;
  // These pointers aim into argv's own strings, so argv must not change from here until the spawn.
  for (auto& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);

  // The child's environment: ours, without a display, with the given changes.
  std::map<std::string, std::string> vars;
  for (char** e = environ; *e; ++e) {
    std::string kv(*e);
    const auto eq = kv.find('=');
    // Splits at the first '=' only, so "A=b=c" keeps the value "b=c".
    if (eq != std::string::npos) vars[kv.substr(0, eq)] = kv.substr(eq + 1);
  }
  // Removed before env is applied, so a caller can still put a display back on purpose.
  for (const char* display : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) vars.erase(display);
  for (const auto& [k, v] : env) vars[k] = v;
  std::vector<std::string> envStrings;
  for (const auto& [k, v] : vars) envStrings.push_back(k + "=" + v);
  std::vector<char*> cenv;
  for (auto& s : envStrings) cenv.push_back(s.data());
  cenv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  ProgramRun run;
  // If the spawn fails, exitCode keeps its -1.
  if (posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, cargv.data(), cenv.data()) == 0) {
    int status = 0;
    if (interrupt.afterSeconds > 0) {
      // Poll while it runs, then stop it as closing the window would.
      const auto start = std::chrono::steady_clock::now();
      for (;;) {
        const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Checked before watch and the deadline, so a program that has already ended is neither
        // watched nor signalled.
        if (waitpid(pid, &status, WNOHANG) == pid) break;
        if (interrupt.watch) interrupt.watch(t);
        if (t >= interrupt.afterSeconds) {
          kill(pid, SIGTERM);
          waitpid(pid, &status, 0);
          break;
        }
        usleep(1000);
      }
    } else {
      waitpid(pid, &status, 0);
    }
    // A program that SIGTERM (15) kills reports 128 + 15 = 143; one that catches it and exits
    // reports its own code.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  run.out = slurp(out);
  run.err = slurp(err);
  return run;
}

LiveProgram::LiveProgram(const std::vector<std::string>& args, Input input,
                         const std::map<std::string, std::string>& env) {
  std::vector<std::string> argv{KUROGIRI_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  int toChild[2] = {-1, -1}, fromChild[2] = {-1, -1};
  if (input == Input::Terminal) {
    // Here standard error also goes to the terminal and so into out_; on pipes the child keeps the
    // test's own standard error.
    pid_ = forkpty(&in_, nullptr, nullptr, nullptr);
    out_fd_ = in_;
  } else if (pipe(toChild) == 0 && pipe(fromChild) == 0) {
    pid_ = fork();
    if (pid_ == 0) {
      dup2(toChild[0], STDIN_FILENO);
      dup2(fromChild[1], STDOUT_FILENO);
      // If the child kept toChild[1], its standard input would never reach an end, even after the
      // parent closed its side.
      for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) close(fd);
    } else {
      close(toChild[0]);
      // With this copy left open, read would not report the end of output once the child is gone.
      close(fromChild[1]);
      in_ = toChild[1];
      out_fd_ = fromChild[0];
    }
  }
  if (pid_ == 0) {
    std::vector<char*> c;
    for (auto& a : argv) c.push_back(a.data());
    c.push_back(nullptr);
    // A terminal without colour codes, in the default shape (TERM=dumb would ask for
    // the listening mode).
    setenv("TERM", "xterm", 1);
    setenv("NO_COLOR", "1", 1);
    for (const char* display : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) unsetenv(display);
    for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
    execv(c[0], c.data());
    // _exit leaves without running the exit handlers and buffer flushes copied from the test
    // process.
    _exit(127);
  }
}

bool LiveProgram::endsWithin(double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
      // Marks the child as reaped, so the destructor cannot signal a process number that may since
      // have been reused.
      pid_ = -1;
      return true;
    }
    // Draining between checks matters: a child blocked on a full pipe would never end.
    readFor(0.01);
  }
  return false;
}

LiveProgram::~LiveProgram() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (in_ >= 0) close(in_);
  if (out_fd_ >= 0 && out_fd_ != in_) close(out_fd_);
}

// Text already collected after `from` counts at once. Each poll lasts at most 50 ms, so the
// deadline is noticed soon after it passes; the end of the output gives false early.
bool LiveProgram::waitFor(const std::string& what, size_t from, double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (out_.find(what, from) == std::string::npos) {
    if (std::chrono::steady_clock::now() > until) return false;
    pollfd p{out_fd_, POLLIN, 0};
    if (poll(&p, 1, 50) <= 0) continue;
    char buf[4096];
    const ssize_t n = read(out_fd_, buf, sizeof buf);
    if (n <= 0) return false;
    out_.append(buf, static_cast<size_t>(n));
  }
  return true;
}

// Waits for a marker the program is not expected to print, so it returns when the time is up or
// the output ends.
void LiveProgram::readFor(double seconds) { waitFor("\x01never\x01", out_.size(), seconds); }

void LiveProgram::type(const std::string& text) {
  ASSERT_EQ(write(in_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
}

int LiveProgram::stop(int sig, double seconds) {
  if (pid_ <= 0) return -1;
  kill(pid_, sig);
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  int status = 0;
  while (waitpid(pid_, &status, WNOHANG) != pid_) {
    if (std::chrono::steady_clock::now() > until) return -1;  // the destructor kills it
    readFor(0.01);
  }
  pid_ = -1;
  // Picks up what the program printed just before it ended.
  readFor(0.05);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}
