// Runs the kurogiri executable as a player would: arguments, a file on standard input,
// a few environment variables; collects its exit code, standard output and standard
// error. Also makes the temporary folders the runs use.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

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

// `input` becomes standard input (a file, so the program sees no terminal).
[[nodiscard]] ProgramRun runProgram(const std::vector<std::string>& args, const std::string& input = "",
                                    const std::map<std::string, std::string>& env = {},
                                    const Interrupt& interrupt = {});

// A fresh folder under the system's temporary folder, removed when it goes away.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  [[nodiscard]] const std::filesystem::path& path() const { return path_; }
  [[nodiscard]] std::string operator/(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};
