// SPDX-License-Identifier: MIT
#include "platform/host/CommandLine.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#ifndef KUROGIRI_VERSION
// Turns the program's arguments into an Options record, or into one line saying what is wrong with
// them. parse walks the list once, splits a name from its inline value, and reads values through
// lambdas that share the loop index, the inline value and the result. Number and size texts go
// through parseLong and parseSize, which only return false on failure and leave the wording of the
// error to parse. usage and version just build text; nothing here prints or exits.
#define KUROGIRI_VERSION "0"
#endif

namespace {

constexpr int kMaxFrames = 100000;
constexpr int kMaxWindowSide = 16384;
constexpr int kMinWindowSide = 64;

// Writes out only on success, so a caller's default survives bad text. strtol itself skips leading
// blanks and takes a sign: " -5" gives -5.
bool parseLong(const std::string& text, long& out) {
  if (text.empty()) return false;
  // strtol sets errno on overflow but does not clear it on success, so an old error would
  // otherwise reject a good number.
  errno = 0;
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  // The end pointer must have moved and must stand on the terminator: "abc" fails the first test,
  // "12a" the second.
  if (errno != 0 || end == text.c_str() || *end != '\0') return false;
  out = v;
  return true;
}

// Splits at the first x: "1280x720" gives 1280 and 720, while "800x600x2" fails because "600x2" is
// not a number. Both sides are checked as long before the casts, and w and h change together or
// not at all.
bool parseSize(const std::string& text, int& w, int& h) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  long a = 0, b = 0;
  if (!parseLong(text.substr(0, x), a) || !parseLong(text.substr(x + 1), b)) return false;
  if (a < kMinWindowSide || b < kMinWindowSide || a > kMaxWindowSide || b > kMaxWindowSide) return false;
  w = static_cast<int>(a);
  h = static_cast<int>(b);
  return true;
}

}  // namespace

// Stops at the first bad argument and returns with error set; options then holds whatever was read
// before it. A value option given twice keeps the last value.
CommandLine::Result CommandLine::parse(const std::vector<std::string>& args) {
  Result r;
  Options& o = r.options;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> inlineValue;
    // Only names starting with two dashes are split, and only at the first equals sign, so
    // "--data-dir=/a=b" yields the value "/a=b".
    if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = name.substr(eq + 1);
      name.resize(eq);
    }
    // Fetches the value of an option that takes one.
    auto value = [&](std::string& out) {
      if (inlineValue) {
        out = *inlineValue;
        return true;
      }
      if (i + 1 >= args.size()) {
        r.error = "option " + name + " needs a value (see --help)";
        return false;
      }
      // Advancing i here keeps the loop from reading the value as an option. The next argument is
      // taken whatever it looks like, which lets "--seed -5" work.
      out = args[++i];
      return true;
    };
    // A value that must not be empty: `what` says what the option wants.
    auto filled = [&](std::string& out, const char* what) {
      if (!value(out)) return false;
      if (out.empty()) {
        r.error = name + " needs " + what;
        return false;
      }
      return true;
    };
    // An inline value is refused even when empty, so "--mute=" is an error.
    auto flag = [&](bool& out) {
      if (inlineValue) {
        r.error = "option " + name + " takes no value (see --help)";
        return false;
      }
      out = true;
      return true;
    };
    std::string v;
    if (name == "--tty") {
      if (!flag(o.tty)) return r;
    } else if (name == "--plain") {
      if (!flag(o.plain)) return r;
      o.tty = true;
    } else if (name == "--fullscreen") {
      if (!flag(o.fullscreen)) return r;
    } else if (name == "--mute") {
      if (!flag(o.mute)) return r;
    } else if (name == "--verbose") {
      if (!flag(o.verbose)) return r;
    } else if (name == "--trace") {
      if (!flag(o.trace)) return r;
    } else if (name == "--help" || name == "-h") {
      if (!flag(o.help)) return r;
    } else if (name == "--version") {
      if (!flag(o.version)) return r;
    } else if (name == "--seed") {
      if (!value(v)) return r;
      long seed = 0;
      if (!parseLong(v, seed)) {
        r.error = "--seed needs a whole number, not \"" + v + "\"";
        return r;
      }
      o.seed = seed;
    } else if (name == "--lang") {
      if (!filled(o.language, "a language (en or ja)")) return r;
    } else if (name == "--data-dir") {
      if (!filled(o.dataDir, "a folder")) return r;
    } else if (name == "--assets") {
      if (!filled(o.assetsDir, "a folder")) return r;
    } else if (name == "--input") {
      if (!value(o.inputFile)) return r;
    } else if (name == "--screenshot") {
      if (!filled(o.screenshot, "a file name")) return r;
    } else if (name == "--frames") {
      if (!value(v)) return r;
      long n = 0;
      // The range is tested on the long, so the later cast to int cannot lose anything.
      if (!parseLong(v, n) || n < 1 || n > kMaxFrames) {
        r.error = "--frames needs a number from 1 to " + std::to_string(kMaxFrames);
        return r;
      }
      o.frames = static_cast<int>(n);
    } else if (name == "--size") {
      if (!value(v)) return r;
      if (!parseSize(v, o.width, o.height)) {
        r.error = "--size needs WIDTHxHEIGHT, each from " + std::to_string(kMinWindowSide) + " to " +
                  std::to_string(kMaxWindowSide);
        return r;
      }
    } else {
      // Quotes args[i] rather than name, which has lost its "=value" part by now.
      r.error = "unknown option " + args[i] + " (see --help)";
      return r;
    }
  }
  return r;
}

// The option names, defaults and exit codes are typed out by hand, so a change to parse, Options
// or ExitCodes.h must be repeated here.
std::string CommandLine::usage() {
  return "usage: kurogiri [--tty] [--plain] [--seed N] [--lang en|ja] [--data-dir DIR]\n"
         "                [--assets DIR] [--fullscreen] [--mute] [--verbose] [--trace] [--help]\n"
         "                [--version] [--size WxH] [--input FILE] [--screenshot FILE.png] [--frames N]\n"
         "\n"
         "  --tty              play in the terminal (also when no display is available)\n"
         "  --plain            play in the terminal for listening: no rules or colour, the\n"
         "                     status only when it changes (also TERM=dumb on a terminal)\n"
         "  --seed N           start the game's random numbers from N (default: the clock)\n"
         "  --lang en|ja       play in English or Japanese (default: the one chosen in the\n"
         "                     settings, else the locale's: English when it starts with en)\n"
         "  --data-dir DIR     keep the save in DIR (default: $XDG_DATA_HOME/kurogiri,\n"
         "                     else ~/.local/share/kurogiri)\n"
         "  --assets DIR       look for pictures, fonts, music and sounds in DIR\n"
         "  --fullscreen       start in fullscreen (F11 or Alt+Enter toggles it)\n"
         "  --mute             no music and no sound\n"
         "  --verbose          diagnostic lines on standard error (font, folders, audio, store)\n"
         "  --trace            those and the scenes' own trace lines (also KUROGIRI_TRACE=1)\n"
         "  --size WxH         first window size (default: fits the screen)\n"
         "  --input FILE       window: play the lines of FILE: choices as in the terminal, key and pad events\n"
         "  --screenshot FILE  window: after the input, save a PNG of the screen and quit\n"
         "  --frames N         frames drawn before that picture (default 2)\n"
         "\n"
         "exit codes: 0 done\n"
         "            1 a window was required (--input, --screenshot) but could not open, a line of\n"
         "              --input named nothing on the screen, or the picture could not be saved\n"
         "            2 a bad option, a data folder the game cannot create or write, or an --input\n"
         "              file it cannot read\n"
         "            3 the save is in use by another running copy of the game\n";
}

// Starting from a std::string makes + join text; two string literals cannot be added.
std::string CommandLine::version() { return std::string("kurogiri ") + KUROGIRI_VERSION + "\n"; }
