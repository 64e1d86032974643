#include "platform/tty/TtyFrontEnd.h"

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <istream>
#include <ostream>
#include <vector>

#include "game/text/SaveMessages.h"
#include "platform/host/CommandLine.h"
#include "platform/host/GameHost.h"
#include "platform/host/InputClock.h"
#include "platform/common/Translator.h"
#include "platform/host/StopSignals.h"

namespace {

constexpr const char* kRule = "========================================";
constexpr const char* kThinRule = "----------------------------------------";
constexpr const char* kDim = "\x1b[2m";
constexpr const char* kKeyColor = "\x1b[1;33m";
constexpr const char* kReadoutColor = "\x1b[36m";
constexpr const char* kReset = "\x1b[0m";
constexpr const char* kPrompt = "> ";
constexpr int kPollMs = 16;
constexpr double kLongestFrame = 0.25;
constexpr size_t kReadChunk = 4096;

std::string trimLine(std::string s) {
  while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
  size_t b = 0;
  while (b < s.size() && (s[b] == ' ' || s[b] == '\t')) ++b;
  return s.substr(b);
}

// The terminal's own words, in the player's language.
std::string say(const char* words) { return Translator::shared().text(words); }

// Blank lines and "#" comments let a script explain itself.
bool ignorable(const std::string& line) { return line.empty() || line[0] == '#'; }

}  // namespace

TtyFrontEnd::TtyFrontEnd(std::istream& in, std::ostream& out, Style style)
    : director_(nullptr), in_(in), out_(out), style_(style) {}

TtyFrontEnd::TtyFrontEnd(engine::Director& director, std::istream& in, std::ostream& out, Style style)
    : director_(&director), in_(in), out_(out), style_(style) {}

int TtyFrontEnd::run(GameHost& host, const std::string& line) {
  director_ = &host.director();
  reportSaving(host.prefs());
  notice(line);
  host.start();
  return run();
}

std::string TtyFrontEnd::format(const ScreenView& view, bool color) {
  auto paint = [&](const char* code, const std::string& text) {
    return color ? std::string(code) + text + kReset : text;
  };
  std::vector<std::string> items;
  for (const auto& item : view.items) items.push_back(paint(kKeyColor, "[" + item.key + "]") + " " + item.caption);
  std::vector<std::string> readouts;
  for (const auto& row : view.status.compact()) readouts.push_back(paint(kReadoutColor, row));
  for (const auto& row : view.readouts) readouts.push_back(paint(kReadoutColor, row));
  // The text box, the words on pictures, the read-outs and the choices, ruled apart.
  const std::vector<std::string>* sections[] = {&view.text, &view.pictures, &readouts, &items};
  std::string s = paint(kDim, kRule) + "\n";
  bool first = true;
  for (const auto* section : sections) {
    if (section->empty()) continue;
    if (!first) s += paint(kDim, kThinRule) + "\n";
    first = false;
    for (const auto& line : *section) s += line + "\n";
  }
  return s;
}

std::string TtyFrontEnd::formatFullStatus(const ScreenView& view) {
  std::string s;
  for (const auto& line : view.status.full()) s += line + "\n";
  return s.empty() ? say(kNoStatus) + "\n" : s;
}

bool TtyFrontEnd::command(const std::string& line) {
  if (line != kStatusWord) return false;
  out_ << formatFullStatus(ScreenReader::read(*director_));
  out_.flush();
  return true;
}

void TtyFrontEnd::notice(const std::string& line) {
  if (line.empty()) return;
  out_ << say(kNoticeMark) << Translator::shared().text(line) << "\n";
  out_.flush();
}

void TtyFrontEnd::reportSaving(engine::Preferences& prefs) {
  prefs.setProblemHandler([this](engine::SaveFault fault) {
    notice(fault == engine::SaveFault::None ? kSavingAgain : savetext::problemLine(fault));
  });
  prefs.setNoticeHandler([this](const engine::StoreNotice& told) { notice(savetext::noticeLine(told)); });
}

bool TtyFrontEnd::show(bool force) {
  shown_ = ScreenReader::read(*director_);
  const std::string screen = format(*shown_, style_.color);
  if (!force && screen == lastShown_) return false;
  lastShown_ = screen;
  out_ << screen;
  out_.flush();
  return true;
}

bool TtyFrontEnd::apply(const std::string& line) {
  if (line == kBackWord) {
    shown_.reset();
    director_->keyReleased(engine::kKeyBack);
    return true;
  }
  if (line == kHistoryWord) {
    shown_.reset();
    director_->keyReleased(engine::kKeyHistory);
    return true;
  }
  // The screen printed last is the screen now: nothing ran between printing and this
  // line, so it is not read again.
  if (!shown_) shown_ = ScreenReader::read(*director_);
  engine::MenuItem* item = shown_->find(line);
  if (!item || !director_->pressItem(item)) return false;
  shown_.reset();
  return true;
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
    out_ << kPrompt << line << "\n";
    if (command(line)) continue;
    if (!apply(line)) {
      out_ << say(kNoSuchChoice) << line << "\n";
      continue;
    }
    InputClock::advanceToInput(*director_);
    if (director_->hasEnded()) break;
    if (!show(false)) out_ << say(kNothingHappens) << "\n";
  }
  out_.flush();
  return kExitOk;
}

int TtyFrontEnd::runTyped() {
  using Clock = std::chrono::steady_clock;
  std::string partial;
  bool ended = false;
  auto last = Clock::now();
  while (!director_->hasEnded() && StopSignals::received() == 0) {
    std::vector<std::string> typed;
    pollfd fd{STDIN_FILENO, POLLIN, 0};
    if (!ended && poll(&fd, 1, kPollMs) > 0) {
      char buf[kReadChunk];
      const ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
      if (n <= 0) {
        ended = true;
      } else {
        partial.append(buf, static_cast<size_t>(n));
        for (auto nl = partial.find('\n'); nl != std::string::npos; nl = partial.find('\n')) {
          typed.push_back(trimLine(partial.substr(0, nl)));
          partial.erase(0, nl + 1);
        }
      }
    }
    const auto now = Clock::now();
    const double dt = std::min(std::chrono::duration<double>(now - last).count(), kLongestFrame);
    last = now;
    typedStep(dt, typed);
    if (ended && waiting_) break;
  }
  out_ << "\n";
  out_.flush();
  return kExitOk;
}

void TtyFrontEnd::typedStep(double dt, const std::vector<std::string>& typed) {
  for (const std::string& line : typed) {
    if (ignorable(line)) continue;
    if (!waiting_) {
      out_ << say(kNotYet) << line << "\n";
      out_.flush();
      continue;
    }
    if (command(line)) {
      out_ << kPrompt;
      out_.flush();
      continue;
    }
    if (!apply(line)) {
      out_ << say(kNoSuchChoice) << line << "\n" << kPrompt;
      out_.flush();
      continue;
    }
    // What follows in the same breath was typed before the next screen was printed.
    waiting_ = false;
    readySince_ = -1;
  }
  director_->tick(dt);
  shown_.reset();  // time ran: the screen printed may no longer be the screen
  if (director_->hasEnded()) return;
  if (!InputClock::ready(*director_)) {
    readySince_ = -1;
    waiting_ = false;
    return;
  }
  if (readySince_ < 0) readySince_ = director_->now();
  // Let the screen settle (a page sliding in) before it is printed.
  if (director_->now() - readySince_ < InputClock::kSettle) return;
  if (show(false) || !waiting_) {
    out_ << kPrompt;
    out_.flush();
    waiting_ = true;
  }
}
