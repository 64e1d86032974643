// SPDX-License-Identifier: MIT
// The kurogiri executable: reads the command line, seeds the game's random source,
// opens the save in the data folder and plays in a window when a display is there,
// in the terminal otherwise.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "engine/Audio.h"
#include "engine/Log.h"
#ifndef KUROGIRI_NO_WINDOW
#include <SDL.h>

#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlFrontEnd.h"
#endif
#include "platform/common/Translator.h"
#include "platform/host/CommandLine.h"
#include "platform/host/DataDirectory.h"
#include "platform/host/FrontEnd.h"
#include "platform/host/GameHost.h"
#include "platform/host/LanguageChoice.h"
#include "platform/host/StopSignals.h"
#include "platform/tty/TtyFrontEnd.h"

namespace {

void say(const std::string& line) {
  std::fprintf(stderr, "kurogiri: %s\n", Translator::shared().text(line).c_str());
}

// Folder of the running executable, read from Linux's /proc link. The error_code form does not
// throw on a failed read; the result is then an empty string.
std::string programDir() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

// A variable that is set but empty counts as unset. A true result is only a hint: opening the
// window can still fail, and main handles that.
bool displayAvailable() {
  for (const char* var : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* v = std::getenv(var); v && *v) return true;
  return false;
}

bool dumbTerminal() {
  const char* term = std::getenv("TERM");
  return term && std::string(term) == "dumb";
}

// NO_COLOR set to anything but the empty string turns colour off.
bool colourTerminal() {
  const char* noColour = std::getenv("NO_COLOR");
  return isatty(STDOUT_FILENO) && !(noColour && *noColour) && std::getenv("TERM") && !dumbTerminal();
}

int playInTerminal(const Options& o, std::unique_ptr<engine::StoreBackend> backend,
                   const std::vector<std::string>& assetDirs, const std::string& notice) {
  TtyFrontEnd::Style style;
  style.scripted = !isatty(STDIN_FILENO);
  // A dumb terminal is most often a screen reader's or an editor's: it gets the
  // listening mode. TERM speaks of the terminal, so output to a file or a pipe keeps
  // the shape scripts read.
  style.plain = o.plain || (dumbTerminal() && isatty(STDOUT_FILENO));
  style.color = !style.plain && colourTerminal();
  // A script is read through a stream a signal ends, so it never waits for the next line.
  StopSignals::Input scriptIn(STDIN_FILENO);
  scriptIn.tie(&std::cout);  // what was printed is out before the next line is awaited, as with std::cin
  TtyFrontEnd tty(style.scripted ? static_cast<std::istream&>(scriptIn) : std::cin, std::cout, style);
  return play(tty, std::move(backend), assetDirs, notice);
}

}  // namespace

int main(int argc, char** argv) {
  const CommandLine::Result parsed = CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    say(parsed.error);
    return kExitUsage;
  }
  const Options& o = parsed.options;
  if (o.help) {
    std::cout << CommandLine::usage();
    return kExitOk;
  }
  if (o.version) {
    std::cout << CommandLine::version();
    return kExitOk;
  }

  // From here a signal ends the game as its own way out does.
#ifndef KUROGIRI_NO_WINDOW
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
#endif
  StopSignals::install();

  // The game never seeds its random source; this is the one place that does.
  if (o.seed) {
    srand48(*o.seed);
  } else {
    srand48(static_cast<long>(std::chrono::system_clock::now().time_since_epoch().count()));
  }
  // The trace lines are for whoever follows a scene step by step; they name the day's
  // places, so --verbose alone leaves them out.
  const char* traceVar = std::getenv("KUROGIRI_TRACE");
  const bool tracing = o.trace || (traceVar && *traceVar && std::string(traceVar) != "0");
  if (o.verbose || tracing)
    engine::setLogSink([](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
  engine::setTracing(tracing);
  const bool windowWanted = !o.screenshot.empty() || !o.inputFile.empty();
#ifndef KUROGIRI_NO_WINDOW
  // The music's SoundFont is the slowest part of the start: it loads beside the save and the window.
  if (!o.mute && !o.tty && (displayAvailable() || windowWanted)) SdlAudio::loadEarly();
#endif

  // The language first, so that every line for the player is in it.
  if (std::string why; !LanguageChoice::start(o.language, LanguageChoice::catalogFolders(programDir()), why)) {
    say(why);
    return kExitUsage;
  }

  const DataDirectory::Result dir = DataDirectory::resolve(o.dataDir, [](const char* name) { return std::getenv(name); });
  if (!dir.error.empty()) {
    say(dir.error);
    return kExitUsage;
  }
  if (std::string problem = DataDirectory::prepare(dir.path); !problem.empty()) {
    say(problem);
    return kExitUsage;
  }
  GameHost::SaveResult save = GameHost::openSave(dir.path);
  if (save.exitCode != kExitOk) {
    say(save.error);
    return save.exitCode;
  }
  if (!save.notice.empty()) say(save.notice);
  const auto assetDirs = GameHost::assetFolders(o.assetsDir, dir.path, programDir());
  if (!o.assetsDir.empty() && !std::filesystem::is_directory(o.assetsDir))
    say("no assets folder " + o.assetsDir + "; drawing stand-ins for every picture");

  if (!o.tty && (displayAvailable() || windowWanted)) {
#ifndef KUROGIRI_NO_WINDOW
    SdlFrontEnd window(o, dir.path);
    std::string why;
    if (window.open(why))
      return StopSignals::exitCode(play(window, std::move(save.backend), assetDirs, save.notice));
#else
    const std::string why = "this build has no window";
#endif
    if (windowWanted) {
      say("cannot open a window: " + why);
      return kExitFailed;
    }
    engine::log("window: %s; playing in the terminal", why.c_str());
  }
  return StopSignals::exitCode(playInTerminal(o, std::move(save.backend), assetDirs, save.notice));
}
