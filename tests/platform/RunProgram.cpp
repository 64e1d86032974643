/*
 * Runs the game's binary as a child process and collects its exit code and both output streams.
 * runProgram passes input and output through files in a TempDir, builds the argument and
 * environment lists, spawns the child, waits for it or stops it after a set time, and reads the
 * files back. The directory vanishes when the function returns, so the results are copied into
 * ProgramRun first.
 */
#include "RunProgram.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

extern char** environ;

namespace {

// A newline at the end adds no empty last line, and empty text gives no lines at all.
std::vector<std::string> split(const std::string& s) {
  std::vector<std::string> lines;
  std::istringstream in(s);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string slurp(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

}  // namespace

std::vector<std::string> ProgramRun::outLines() const { return split(out); }
std::vector<std::string> ProgramRun::errLines() const { return split(err); }

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kurogiri-test-XXXXXX").string();
  // mkdtemp fills in the X characters in place. If it fails, path_ stays empty and the destructor
  // removes nothing.
  if (mkdtemp(pattern.data())) path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  // The overload with an error code is used so that a failed removal does not throw from a
  // destructor.
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

ProgramRun runProgram(const std::vector<std::string>& args, const std::string& input,
                      const std::map<std::string, std::string>& env, const Interrupt& interrupt) {
  TempDir io;
  const auto in = io.path() / "in", out = io.path() / "out", err = io.path() / "err";
  // The unnamed stream is closed at the end of this statement, so the input is on disk before the
  // child opens it.
  std::ofstream(in, std::ios::binary) << input;

  std::vector<std::string> argv{KUROGIRI_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> cargv;
  // Pointers are taken only once argv is complete, as adding more strings could move the earlier
  // ones.
  for (auto& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);

  // The child's environment: ours, without a display, with the given changes.
  std::map<std::string, std::string> vars;
  for (char** e = environ; *e; ++e) {
    std::string kv(*e);
    const auto eq = kv.find('=');
    if (eq != std::string::npos) vars[kv.substr(0, eq)] = kv.substr(eq + 1);
  }
  for (const char* display : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) vars.erase(display);
  // The given changes come after the erasing, so a test can still set a display variable itself.
  for (const auto& [k, v] : env) vars[k] = v;
  std::vector<std::string> envStrings;
  for (const auto& [k, v] : vars) envStrings.push_back(k + "=" + v);
  std::vector<char*> cenv;
  for (auto& s : envStrings) cenv.push_back(s.data());
  cenv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, in.c_str(), O_RDONLY, 0);
  // With files in place of pipes the child cannot block on a full pipe while the parent is only
  // waiting.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  ProgramRun run;
  if (posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, cargv.data(), cenv.data()) == 0) {
    int status = 0;
    if (interrupt.afterSeconds > 0) {
      // Poll while it runs, then stop it as closing the window would.
      const auto start = std::chrono::steady_clock::now();
      for (;;) {
        const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Checked before watch is called, so a child that has already ended is collected and
        // neither watched nor signalled.
        if (waitpid(pid, &status, WNOHANG) == pid) break;
        if (interrupt.watch) interrupt.watch(t);
        if (t >= interrupt.afterSeconds) {
          kill(pid, SIGTERM);
          // This wait has no time limit: the child gets as long as it needs to shut down after the
          // signal.
          waitpid(pid, &status, 0);
          break;
        }
        usleep(1000);
      }
    } else {
      waitpid(pid, &status, 0);
    }
    // A child ended by a signal gets 128 plus the signal's number, as in a shell: 143 for SIGTERM.
    // One that handles the signal and exits reports its own code.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  run.out = slurp(out);
  run.err = slurp(err);
  return run;
}
