// SPDX-License-Identifier: MIT
#include "platform/tty/TtyFrontEnd.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <istream>
#include <ostream>
#include <vector>

#include "engine/Utf8.h"
#include "game/scene/TextHistory.h"
#include "game/text/HelpPages.h"
#include "game/text/SaveMessages.h"
#include "platform/host/CommandLine.h"
#include "platform/host/GameHost.h"
#include "platform/host/InputClock.h"
#include "platform/common/Translator.h"
#include "platform/host/StopSignals.h"
#include "platform/host/TerminalWords.h"

using W = TerminalWords;

namespace {

constexpr const char* kRule = "========================================";
constexpr const char* kThinRule = "----------------------------------------";
constexpr const char* kDim = "\x1b[2m";
constexpr const char* kKeyColor = "\x1b[1;33m";
constexpr const char* kReadoutColor = "\x1b[36m";
constexpr const char* kReset = "\x1b[0m";
constexpr const char* kPrompt = "> ";
constexpr size_t kReadChunk = 4096;
constexpr int kSignalCheckMs = 100;
// A line quoted back in an answer is cut here, so a pasted page stays one line.
constexpr size_t kQuotedBytes = 120;
// The history printed where its panel does not open: as many lines as fit the screen.
constexpr size_t kHistoryLines = 20;

std::string trimLine(std::string_view s) {
  size_t e = s.size();
  while (e > 0 && (s[e - 1] == '\r' || s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  size_t b = 0;
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  return std::string(s.substr(b, e - b));
}

// The terminal's own words, in the player's language.
std::string say(const char* words) { return Translator::shared().text(words); }

// Blank lines and "#" comments let a script explain itself.
bool ignorable(const std::string& line) { return line.empty() || line[0] == '#'; }

// Text from a hand-edited save may hold broken UTF-8; a terminal shows the
// replacement character for it rather than raw bytes. Control characters other than
// a tab would move the cursor, so they go too.
std::string printable(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const size_t n = engine::validSequenceLength(s, i);
    const auto c = static_cast<unsigned char>(s[i]);
    if (n == 0 || (n == 1 && ((c < 0x20 && c != '\t') || c == 0x7F))) {
      out += "\xEF\xBF\xBD";
      ++i;
      continue;
    }
    out.append(s.substr(i, n));
    i += n;
  }
  return out;
}

// A typed line as quoted in an answer: cut on a character boundary when long.
std::string quoted(const std::string& line) {
  if (line.size() <= kQuotedBytes) return printable(line);
  size_t cut = kQuotedBytes;
  while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0u) == 0x80u) --cut;
  return printable(std::string_view(line).substr(0, cut)) + "…";
}

}  // namespace

// director_ stays null until run(host, line) sets it, so nothing that reads the screen may be
// called before that.
TtyFrontEnd::TtyFrontEnd(std::istream& in, std::ostream& out, Style style)
    : director_(nullptr), in_(in), out_(out), style_(style) {}

TtyFrontEnd::TtyFrontEnd(engine::Director& director, std::istream& in, std::ostream& out, Style style)
    : director_(&director), in_(in), out_(out), style_(style) {}

// The problem handler is set before the host starts, so saving trouble during the start is printed
// too. The first screen must be running before run() reads it.
int TtyFrontEnd::run(GameHost& host, const std::string& line) {
  director_ = &host.director();
  reportSaving(host.prefs());
  notice(line);
  host.start();
  return run();
}

std::string TtyFrontEnd::format(const ScreenView& view, const Look& look) {
  const bool color = look.color && !look.plain;
  auto paint = [&](const char* code, const std::string& text) {
    return color ? std::string(code) + text + kReset : text;
  };
  std::vector<std::string> items;
  for (const auto& item : view.items)
    items.push_back(paint(kKeyColor, "[" + item.key + "]") + " " + printable(item.caption) + item.note);
  std::vector<std::string> readouts;
  for (const auto& row : look.statusRows ? *look.statusRows : view.status.compact())
    readouts.push_back(paint(kReadoutColor, printable(row)));
  // Listening, each read-out is a line of its own; seen, a row is one line as it is drawn.
  for (const auto& row : look.plain ? view.readoutItems : view.readouts)
    readouts.push_back(paint(kReadoutColor, printable(row)));
  std::vector<std::string> text, pictures;
  for (const auto& line : view.text) text.push_back(printable(line));
  for (const auto& line : view.pictures) pictures.push_back(printable(line));
  // The text box, the words on pictures, the read-outs and the choices, ruled apart;
  // listening, a blank line opens the screen and nothing else comes between.
  const std::vector<std::string>* sections[] = {&text, &pictures, &readouts, &items};
  std::string s = look.plain ? "\n" : paint(kDim, kRule) + "\n";
  bool first = true;
  for (const auto* section : sections) {
    if (section->empty()) continue;
    if (!first && !look.plain) s += paint(kDim, kThinRule) + "\n";
    first = false;
    for (const auto& line : *section) s += line + "\n";
  }
  return s;
}

std::string TtyFrontEnd::formatFullStatus(const ScreenView& view) {
  std::string s;
  for (const auto& line : view.status.full()) s += printable(line) + "\n";
  return s.empty() ? say(W::kNoStatus) + "\n" : s;
}

std::string TtyFrontEnd::formatControls() {
  std::string s;
  for (auto line : HelpPages::terminalControls()) s += say(std::string(line).c_str()) + "\n";
  return s;
}

void TtyFrontEnd::notice(const std::string& line) {
  if (line.empty()) return;
  out_ << say(W::kNoticeMark) << printable(Translator::shared().text(line)) << "\n";
  out_.flush();
}

void TtyFrontEnd::reportSaving(engine::Preferences& prefs) {
  prefs.setProblemHandler([this](engine::SaveFault fault) {
    notice(fault == engine::SaveFault::None ? savetext::kSavingAgain : savetext::problemLine(fault));
  });
  prefs.setNoticeHandler([this](const engine::StoreNotice& told) { notice(savetext::noticeLine(told)); });
}

bool TtyFrontEnd::show(bool force) {
  shown_ = ScreenReader::read(*director_);
  // Whether the screen changed is judged on all it shows, whatever the look.
  const std::string screen = format(*shown_, Look{false, false, std::nullopt});
  if (!force && screen == lastShown_) return false;
  lastShown_ = screen;
  Look look{style_.color, style_.plain, std::nullopt};
  if (style_.plain) {
    // Listening, a status line is said again only when it says something new.
    const std::vector<std::string> status = shown_->status.compact();
    std::vector<std::string> changed;
    for (size_t i = 0; i < status.size(); ++i)
      if (force || i >= lastStatus_.size() || status[i] != lastStatus_[i]) changed.push_back(status[i]);
    look.statusRows = std::move(changed);
    lastStatus_ = status;
  }
  out_ << format(*shown_, look);
  out_.flush();
  ++epoch_;
  return true;
}

TtyFrontEnd::Outcome TtyFrontEnd::pressAndShow(const std::function<bool()>& press) {
  shown_.reset();
  if (!press()) return Outcome::NotPressed;
  InputClock::advanceToInput(*director_);
  if (director_->hasEnded()) return Outcome::Ended;
  // Whatever arrived while the clock ran was typed before the next screen was printed.
  if (typed_ && pending_) arrive(pending_());
  return show(false) ? Outcome::NewScreen : Outcome::Unchanged;
}

void TtyFrontEnd::printStatus() {
  if (!shown_) shown_ = ScreenReader::read(*director_);
  if (!shown_->status.shown) {
    out_ << say(W::kNoStatus) << "\n";
  } else if (style_.plain) {
    out_ << formatFullStatus(*shown_);
  } else {
    // The screen again with the full block where the two lines were, so that a tall
    // screen still fits the terminal.
    out_ << format(*shown_, Look{style_.color, false, shown_->status.full()});
  }
}

void TtyFrontEnd::printHistory() {
  std::vector<std::string> lines;
  for (const std::string& text : TextHistory::texts())
    for (const std::string& line : Translator::splitLines(Translator::shared().text(text)))
      if (!line.empty()) lines.push_back(line);
  // The history panel's own title and words.
  out_ << say(TextHistory::kTitle) << "\n";
  if (lines.empty()) out_ << say(TextHistory::kEmpty) << "\n";
  const size_t from = lines.size() > kHistoryLines ? lines.size() - kHistoryLines : 0;
  for (size_t i = from; i < lines.size(); ++i) out_ << printable(lines[i]) << "\n";
}

void TtyFrontEnd::answer(const std::string& line) {
  engine::Director& d = *director_;
  if (line == kStatusWord) {
    printStatus();
  } else if (line == kHelpWord) {
    out_ << formatControls();
  } else if (line == kBackWord) {
    if (pressAndShow([&] { return d.keyReleased(engine::kKeyBack), true; }) == Outcome::Unchanged)
      out_ << say(W::kNothingHappens) << "\n";
  } else if (line == kHistoryWord) {
    // The game's own history panel where it opens; elsewhere (the game over, the
    // title) the newest lines are printed, so the command works on every screen.
    if (pressAndShow([&] { return d.keyReleased(engine::kKeyHistory), true; }) == Outcome::Unchanged) printHistory();
  } else {
    // The screen printed last is the screen now: nothing ran between printing and this
    // line, so it is not read again.
    if (!shown_) shown_ = ScreenReader::read(d);
    engine::MenuItem* item = shown_->find(line);
    const bool listed =
        std::any_of(shown_->items.begin(), shown_->items.end(), [&](const ScreenItem& it) { return it.item == item; });
    switch (item ? pressAndShow([&] { return d.pressItem(item); }) : Outcome::NotPressed) {
      case Outcome::NotPressed:
        out_ << say(W::kNoSuchChoice) << quoted(line) << "\n";
        break;
      // A button with no caption is pressed as the window presses it, and says so.
      case Outcome::Unchanged:
        out_ << say(listed ? W::kNothingHappens : W::kEmptyButton) << "\n";
        break;
      default:
        break;
    }
  }
  out_.flush();
}

int TtyFrontEnd::run() { return style_.scripted ? runScripted() : runTyped(); }

int TtyFrontEnd::runScripted() {
  InputClock::advanceToInput(*director_);
  show(true);
  std::string raw;
  // A line read as a signal came is not played: the game ends on the screen it shows.
  while (!director_->hasEnded() && std::getline(in_, raw) && StopSignals::received() == 0) {
    const std::string line = trimLine(raw);
    if (ignorable(line)) continue;
    out_ << kPrompt << printable(line) << "\n";
    answer(line);
  }
  out_.flush();
  return kExitOk;
}

void TtyFrontEnd::beginTyped() {
  typed_ = true;
  InputClock::advanceToInput(*director_);
  if (pending_) arrive(pending_());  // typed while the game was starting
  show(true);
  out_ << kPrompt;
  out_.flush();
}

void TtyFrontEnd::arrive(std::string_view bytes) {
  // Only the new bytes are searched for line ends: a long line costs its length once.
  size_t start = 0;
  for (size_t nl = bytes.find('\n'); start < bytes.size(); nl = bytes.find('\n', start)) {
    if (partial_.empty()) partialEpoch_ = epoch_;
    if (nl == std::string_view::npos) {
      partial_.append(bytes.substr(start));
      break;
    }
    partial_.append(bytes.substr(start, nl - start));
    lines_.push_back({trimLine(partial_), partialEpoch_});
    partial_.clear();
    start = nl + 1;
  }
}

void TtyFrontEnd::receive(std::string_view bytes) {
  arrive(bytes);
  takeLines();
}

void TtyFrontEnd::takeLines() {
  bool answered = false;
  // A line read as a signal came is not played: the game ends on the screen it shows.
  while (!lines_.empty() && !director_->hasEnded() && StopSignals::received() == 0) {
    const Pending line = std::move(lines_.front());
    lines_.pop_front();
    answered = true;
    if (ignorable(line.text)) continue;
    if (line.epoch < epoch_) {
      // Typed before the screen now shown was printed: it was meant for another one.
      out_ << say(W::kNotYet) << quoted(line.text) << "\n";
      continue;
    }
    answer(line.text);
  }
  if (answered && !director_->hasEnded() && StopSignals::received() == 0) out_ << kPrompt;
  out_.flush();
}

int TtyFrontEnd::runTyped() {
  // A read of nothing is the end of input (Ctrl+D), also when it comes while the
  // pending input is gathered: it must not be lost there.
  bool ended = false;
  auto readSome = [&ended](int timeoutMs) {
    std::string got;
    char buf[kReadChunk];
    pollfd fd{STDIN_FILENO, POLLIN, 0};
    const int ready = poll(&fd, 1, timeoutMs);
    if (ready < 0 && errno != EINTR) ended = true;
    if (ready <= 0) return got;
    const ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
    if (n > 0) {
      got.append(buf, static_cast<size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      ended = true;
    }
    return got;
  };
  setPending([&] {
    std::string got;
    for (std::string more; !ended && !(more = readSome(0)).empty();) got += more;
    return got;
  });
  beginTyped();
  // Nothing runs between two lines, so the game waits for the keyboard, idle, waking
  // now and then to see whether a signal asked it to end.
  while (!director_->hasEnded() && !ended && StopSignals::received() == 0) receive(readSome(kSignalCheckMs));
  // A last line with no line end is a line, as it is in a script.
  if (!partial_.empty() && !director_->hasEnded() && StopSignals::received() == 0) receive("\n");
  setPending({});  // it reads through this function's locals
  out_ << "\n";
  out_.flush();
  return kExitOk;
}
