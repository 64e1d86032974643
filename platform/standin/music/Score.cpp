// SPDX-License-Identifier: MIT
#include "platform/standin/music/Score.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <stdexcept>

namespace {

// Turns the written text of a score's parts into timed notes. Groups are first flattened into
// plain tokens, then readNotes walks them with a running beat, length and octave, so what a token
// means depends on those before it. Score::notes does this for every part, merges the results and
// sorts them by start; partLengths reads the same text for the lengths alone. Nothing is cached:
// each call parses again, and a malformed token surfaces as an exception from whichever call reads
// it.
constexpr int kVelocity = 84;
// Accented notes play at 84 + 24 = 108 and soft ones at 84 - 30 = 54, both inside MIDI's 1 to 127.
constexpr int kAccent = 24;
constexpr int kSoft = 30;

// Expands "( ... )*n" groups, innermost first.
std::vector<std::string> expand(std::string_view text) {
  std::vector<std::string> tokens;
  std::istringstream in{std::string(text)};
  for (std::string t; in >> t;)
    if (t != "|") tokens.push_back(t);  // bar lines are for the reader
  std::vector<std::string> out;
  std::vector<size_t> opens;
  // One pass does the nesting: "a ( b ( c )*2 )*2" holds a b c at the inner close, becomes a b c
  // c, and the outer close then repeats b c c.
  for (const std::string& t : tokens) {
    if (t == "(") {
      opens.push_back(out.size());
    } else if (t.rfind(")*", 0) == 0) {
      if (opens.empty()) throw std::invalid_argument("a group closed that was not opened");
      const int times = std::stoi(t.substr(2));
      // A copy, because inserting into a vector from its own range is not allowed.
      const std::vector<std::string> group(out.begin() + static_cast<long>(opens.back()), out.end());
      opens.pop_back();
      // The first copy is already in place, so counting starts at 1.
      for (int i = 1; i < times; ++i) out.insert(out.end(), group.begin(), group.end());
    } else {
      out.push_back(t);
    }
  }
  if (!opens.empty()) throw std::invalid_argument("a group left open");
  return out;
}

// A whole number or decimal; anything left over is a mistake in the score.
double readNumber(const std::string& s) {
  size_t used = 0;
  const double v = std::stod(s, &used);
  // stod stops quietly at the first odd character: "4x" uses one of two characters and is refused
  // here.
  if (used != s.size()) throw std::invalid_argument("not a number: " + s);
  return v;
}

double readLength(std::string s) {
  if (!s.empty() && (s.back() == '!' || s.back() == '?')) s.pop_back();
  if (const auto slash = s.find('/'); slash != std::string::npos)
    return readNumber(s.substr(0, slash)) / readNumber(s.substr(slash + 1));
  return readNumber(s);
}

// One pitch: "c#4", "eb", "k36"; the octave carries over.
int readKey(const std::string& s, int& octave) {
  if (s.empty()) throw std::invalid_argument("an empty note");
  if (s[0] == 'k') return static_cast<int>(readNumber(s.substr(1)));
  static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
  if (s[0] < 'a' || s[0] > 'g') throw std::invalid_argument("not a note: " + s);
  int key = kSemitone[s[0] - 'a'];
  size_t i = 1;
  // Position tells the two meanings of b apart: "bb3" is the note b, then a flat.
  if (i < s.size() && s[i] == '#') key += 1, ++i;
  else if (i < s.size() && s[i] == 'b') key -= 1, ++i;
  if (i < s.size()) {
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) throw std::invalid_argument("not a note: " + s);
    octave = static_cast<int>(readNumber(s.substr(i)));
  }
  // c4 gives 0 + 12 * 5 = 60 and bb3 gives 10 + 12 * 4 = 58.
  return key + 12 * (octave + 1);
}

}  // namespace

std::vector<ScoreNote> readNotes(std::string_view text, int channel, double& length) {
  std::vector<ScoreNote> notes;
  double beat = 0, last = 1;
  int octave = 4;
  for (std::string token : expand(text)) {
    const auto colon = token.find(':');
    if (colon != std::string::npos) last = readLength(token.substr(colon + 1));
    std::string pitch = token.substr(0, colon);
    // The accent mark may stand before or after the length: "c4!:2", "c4:2!".
    int velocity = kVelocity;
    const char mark = !pitch.empty() && (pitch.back() == '!' || pitch.back() == '?') ? pitch.back() : token.back();
    if (mark == '!') velocity += kAccent;
    if (mark == '?') velocity -= kSoft;
    if (!pitch.empty() && (pitch.back() == '!' || pitch.back() == '?')) pitch.pop_back();
    if (pitch != "r") {
      // The octave carries along inside a chord too, so in "c3+g" the g is also in octave 3.
      std::istringstream chord(pitch);
      for (std::string one; std::getline(chord, one, '+');)
        notes.push_back({beat, last, channel, readKey(one, octave), velocity});
    }
    // Once per token, so a chord's notes share one start and a rest only moves time on.
    beat += last;
  }
  length = beat;
  return notes;
}

std::vector<ScoreNote> Score::notes(double* lengthBeats) const {
  std::vector<ScoreNote> all;
  double longest = 0;
  for (const ScorePart& part : parts) {
    double length = 0;
    for (ScoreNote n : readNotes(part.notes, part.channel, length)) {
      // The gate shortens the sound only; starts and the part's length were already fixed from the
      // written lengths.
      n.length *= part.gate;
      all.push_back(n);
    }
    longest = std::max(longest, length);
  }
  if (lengthBeats) *lengthBeats = longest;
  // Stable, so notes starting together stay in part order.
  std::stable_sort(all.begin(), all.end(), [](const ScoreNote& a, const ScoreNote& b) { return a.beat < b.beat; });
  return all;
}

std::vector<double> Score::partLengths() const {
  std::vector<double> lengths;
  for (const ScorePart& part : parts) {
    double length = 0;
    (void)readNotes(part.notes, part.channel, length);
    lengths.push_back(length);
  }
  return lengths;
}

double Score::lengthBeats() const {
  const auto lengths = partLengths();
  return lengths.empty() ? 0 : *std::max_element(lengths.begin(), lengths.end());
}
