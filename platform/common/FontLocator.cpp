// SPDX-License-Identifier: MIT
#include "platform/common/FontLocator.h"

#include <cstdio>
#include <cstdlib>
#include <tuple>

#include "engine/Log.h"

namespace {

constexpr size_t kLine = 4096;
// The doubled backslashes leave \t and \n for fc-list itself to expand. The order of the four
// fields is what run() relies on, and [0] keeps only the first of a font's several names.
constexpr const char* kListJapanese = "fc-list -f '%{file}\\t%{index}\\t%{family[0]}\\t%{style[0]}\\n' :lang=ja 2>/dev/null";
constexpr const char* kListLatin = "fc-list -f '%{file}\\t%{index}\\t%{family[0]}\\t%{style[0]}\\n' :lang=en:weight=bold 2>/dev/null";
constexpr const char* kListAll = "fc-list -f '%{file}\\t%{index}\\t%{family[0]}\\t%{style[0]}\\n' 2>/dev/null";

bool has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// Adds up points, so serif outweighs bold and Japanese together: a regular Mincho gets 50, a bold
// Japanese Gothic 30. A plain monospaced face with none of these ends at -5, which best() rejects.
int score(const FontLocator::Entry& e) {
  const bool bold = e.style == "Bold";
  const bool serif = has(e.family, "Serif") || has(e.family, "Mincho") || has(e.family, "明朝");
  const bool japanese = has(e.family, "JP") || has(e.family, "Mincho") || has(e.family, "明朝") ||
                        has(e.family, "Gothic") || has(e.family, "ゴシック");
  if (e.family == "Noto Serif CJK JP" && bold) return 100;
  int s = 0;
  if (serif) s += 40;
  if (bold) s += 20;
  if (japanese) s += 10;
  if (has(e.family, "Mono")) s -= 5;
  return s;
}

// A Latin face must be a bold serif; Linux Libertine's weight and old-style shapes suit
// the game's grim pages best.
int latinScore(const FontLocator::Entry& e) {
  // The match is exact, so "Bold Italic" is turned down as well.
  if (e.style != "Bold") return -1;
  const bool sans = has(e.family, "Sans") || has(e.family, "Mono") || has(e.family, "Biolinum");
  // These exclusions must come before the name tests below, or "Noto Serif Display" would pass as
  // a serif with 50.
  if (sans || has(e.family, "CJK") || has(e.family, "Display") || has(e.family, "Initials")) return -1;
  if (e.family == "Linux Libertine O") return 100;
  if (has(e.family, "Libertin")) return 90;
  if (has(e.family, "Garamond")) return 80;
  if (has(e.family, "Serif") || has(e.family, "Roman") || has(e.family, "Caladea") || has(e.family, "Gentium")) return 50;
  return -1;
}

// A negative score bars an entry altogether. The score is negated in the tuple so that the
// smallest tuple wins: highest score first, then file, then face index.
std::optional<FontFace> best(const std::vector<FontLocator::Entry>& entries, int (*scoreOf)(const FontLocator::Entry&)) {
  const FontLocator::Entry* top = nullptr;
  for (const auto& e : entries) {
    if (e.file.empty() || scoreOf(e) < 0) continue;
    // Ties go to the first in file order, so the choice does not depend on list order.
    if (!top || std::make_tuple(-scoreOf(e), e.file, e.index) < std::make_tuple(-scoreOf(*top), top->file, top->index))
      top = &e;
  }
  if (!top) return std::nullopt;
  return FontFace{top->file, top->index, top->family + " " + top->style};
}

// A command that cannot be started or prints nothing gives an empty list, which callers see as
// having no fonts.
std::vector<FontLocator::Entry> run(const char* command) {
  std::vector<FontLocator::Entry> out;
  FILE* p = popen(command, "r");
  if (!p) return out;
  char buf[kLine];
  while (std::fgets(buf, sizeof buf, p)) {
    std::string line(buf);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    FontLocator::Entry e;
    size_t a = line.find('\t');
    // Each search runs only if the one before found its tab, since npos + 1 would wrap to 0 and
    // start again from the beginning. Lines with fewer than three tabs are skipped.
    size_t b = a == std::string::npos ? a : line.find('\t', a + 1);
    size_t c = b == std::string::npos ? b : line.find('\t', b + 1);
    if (c == std::string::npos) continue;
    e.file = line.substr(0, a);
    e.index = std::atoi(line.substr(a + 1, b - a - 1).c_str());
    e.family = line.substr(b + 1, c - b - 1);
    e.style = line.substr(c + 1);
    out.push_back(std::move(e));
  }
  pclose(p);
  return out;
}

}  // namespace

std::vector<FontLocator::Entry> FontLocator::systemFonts() {
  // The whole list is the fallback only when no font claims Japanese; a poor Japanese list is
  // still used as it is.
  auto entries = run(kListJapanese);
  if (entries.empty()) entries = run(kListAll);
  return entries;
}

std::optional<FontFace> FontLocator::choose(const std::vector<Entry>& entries) { return best(entries, score); }

std::optional<FontFace> FontLocator::chooseLatin(const std::vector<Entry>& entries) { return best(entries, latinScore); }

std::vector<FontLocator::Entry> FontLocator::latinFonts() { return run(kListLatin); }

std::optional<FontFace> FontLocator::latinFace() {
  // The outer optional records that the search was made, the inner one its result. A failed search
  // is therefore remembered too, and fc-list is not run again.
  if (!latin_) latin_ = chooseLatin(latinFonts());
  return *latin_;
}

std::optional<FontFace> FontLocator::systemFace() {
  if (!system_) system_ = choose(systemFonts());
  return *system_;
}
