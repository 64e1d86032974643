// SPDX-License-Identifier: MIT
#include "platform/common/Translator.h"

#include <algorithm>
#include <filesystem>

#include "engine/Log.h"
#include "engine/Utf8.h"

namespace fs = std::filesystem;

namespace {

// Captures inside captures ("【%s】" holding a name) are looked up this deep.
constexpr int kDeepest = 3;
// Texts remembered with their translations; past this the memory starts again.
constexpr size_t kCacheSize = 8192;
// languages() and use() both look for this path, so what is listed is also what gets loaded.
constexpr const char* kCatalogFile = "LC_MESSAGES/kurogiri.mo";

bool isDigit(char c) { return c >= '0' && c <= '9'; }
// True for the second and later bytes of a UTF-8 character, where a capture must not end.
bool continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; }

// A captured name or line never runs over a line break.
bool capturable(std::string_view s) { return s.find_first_of("^\n") == std::string_view::npos; }

// A printf directive at text[i] ("%s", "%d", "%2$s", "%02d"): its end and conversion,
// or 0 when there is none.
size_t directive(std::string_view text, size_t i, char& conversion, int& position) {
  size_t j = i + 1;
  position = 0;
  size_t digits = j;
  while (digits < text.size() && isDigit(text[digits])) ++digits;
  // Digits are an argument position only when '$' follows: "%2$s" has position 2. Otherwise j
  // stays put and the digits are read below as flags and width, as in "%02d".
  if (digits > j && digits < text.size() && text[digits] == '$') {
    position = std::stoi(std::string(text.substr(j, digits - j)));
    j = digits + 1;
  }
  while (j < text.size() && (text[j] == '-' || text[j] == '+' || text[j] == '0' || text[j] == ' ' || text[j] == '#')) ++j;
  while (j < text.size() && isDigit(text[j])) ++j;
  while (j < text.size() && (text[j] == 'l' || text[j] == 'h' || text[j] == 'z')) ++j;
  if (j >= text.size()) return 0;
  const char c = text[j];
  // Only two kinds are told apart, text and whole numbers, because they are matched and filled in
  // differently.
  if (c == 's') conversion = 's';
  else if (c == 'd' || c == 'i' || c == 'u') conversion = 'd';
  else return 0;
  return j + 1;
}

// Walks a printf-style text: each character of its fixed text to literal ("%%" as one
// '%', and a '%' that starts no directive as itself), each directive to placeholder.
template <class Literal, class Placeholder>
void walkDirectives(std::string_view text, Literal literal, Placeholder placeholder) {
  // compile(), fill() and compose() all read their texts through this walk, so they agree on what
  // a placeholder is.
  for (size_t i = 0; i < text.size();) {
    if (text[i] != '%') {
      literal(text[i++]);
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == '%') {
      literal('%');
      i += 2;
      continue;
    }
    char conversion = 0;
    int position = 0;
    const size_t end = directive(text, i, conversion, position);
    if (end == 0) {
      literal(text[i++]);
      continue;
    }
    placeholder(conversion, position);
    i = end;
  }
}

}  // namespace

Translator& Translator::shared() {
  static Translator t;
  return t;
}

// Loads nothing: the current catalogue stays until use() is called. folders_ is not covered by
// lock_, so set the folders before other threads ask for languages.
void Translator::setCatalogFolders(std::vector<std::string> folders) { folders_ = std::move(folders); }

std::vector<std::string> Translator::languages() const {
  std::vector<std::string> out{kJapanese};
  for (const auto& dir : folders_) {
    std::error_code ec;
    // With the error code, a folder that is missing or cannot be opened is simply passed over.
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
      const std::string code = entry.path().filename().string();
      // A language found in several folders is listed once.
      if (code == kJapanese || std::find(out.begin(), out.end(), code) != out.end()) continue;
      if (fs::is_regular_file(entry.path() / kCatalogFile, ec)) out.push_back(code);
    }
  }
  // The sort starts at the second element to keep Japanese first.
  std::sort(out.begin() + 1, out.end());
  return out;
}

// Tries the folders in order and takes the first catalogue that loads. A damaged one only adds its
// message to problems, and the search goes on. why is written only on failure.
bool Translator::use(const std::string& code, std::string& why) {
  if (code == kJapanese) {
    std::lock_guard<std::mutex> hold(lock_);
    // Choosing the current language again does not count as a change, so nothing is drawn again
    // for it.
    if (language_ != code) ++generation_;
    language_ = code;
    japanese_ = true;
    catalog_.reset();
    rebuild();
    return true;
  }
  // A language code names a folder: nothing else may reach the file system.
  const bool plain = !code.empty() && code.size() <= 16 &&
                     std::all_of(code.begin(), code.end(), [](char c) {
                       return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || isDigit(c) || c == '_' || c == '@';
                     });
  if (!plain) {
    why = compose("言語 %s の翻訳がない", {code});
    return false;
  }
  std::string problems;
  for (const auto& dir : folders_) {
    const fs::path path = fs::path(dir) / code / kCatalogFile;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) continue;
    std::string bad;
    if (auto catalog = MessageCatalog::load(path.string(), bad)) {
      engine::log("language: %s from %s (%zu texts)", code.c_str(), path.string().c_str(), catalog->size());
      // This overload takes lock_ itself, so the lock must not be held here: std::mutex cannot be
      // locked twice by one thread. The file has also been read by now without holding up text().
      use(code, std::move(*catalog));
      return true;
    }
    problems += (problems.empty() ? "" : "; ") + bad;
  }
  why = problems.empty() ? compose("言語 %s の翻訳がない", {code}) : problems;
  return false;
}

void Translator::use(const std::string& code, MessageCatalog catalog) {
  std::lock_guard<std::mutex> hold(lock_);
  if (language_ != code) ++generation_;
  language_ = code;
  // Kept next to language_ as an atomic so that japanese() can be asked without the lock.
  japanese_ = code == kJapanese;
  catalog_ = std::move(catalog);
  rebuild();
}

// Derives the lookup tables from catalog_. The caller must hold lock_. The cache is emptied too,
// since its answers came from the previous catalogue.
void Translator::rebuild() {
  cache_.clear();
  patterns_.clear();
  lines_.clear();
  linePatterns_.clear();
  if (!catalog_) return;
  for (const auto& e : catalog_->entries()) {
    // Texts with a context are found only by exact lookup, because the pattern and line tables
    // carry no context.
    if (!e.context.empty()) continue;
    if (e.id.find('%') != std::string::npos)
      if (auto p = compile(e.id)) {
        p->translation = e.text;
        patterns_.push_back(std::move(*p));
      }
    if (e.id.find('^') == std::string::npos) continue;
    // Line by line only where the translation keeps the lines, and a line's placeholders
    // stay on it in their order.
    const auto ids = splitLines(e.id), texts = splitLines(e.text);
    if (ids.size() != texts.size()) continue;
    for (size_t i = 0; i < ids.size(); ++i) {
      // Blank lines and lines without Japanese have nothing to translate.
      if (ids[i].empty() || !hasJapanese(ids[i])) continue;
      auto p = compile(ids[i]);
      if (!p) {
        // emplace keeps the first entry, so when two texts share a line, the earlier one in the
        // catalogue decides its translation.
        lines_.emplace(ids[i], texts[i]);
        continue;
      }
      const auto q = compile(texts[i]);
      size_t kept = 0;
      for (const auto& piece : q ? q->pieces : std::vector<Pattern::Piece>{}) kept += piece.conversion != 0;
      size_t asked = 0;
      for (const auto& piece : p->pieces) asked += piece.conversion != 0;
      // Positions count over the whole text, while a line pattern captures only its own values. If
      // a line holds just the text's second "%s", its value is captured first, and "%2$s" would
      // ask for one that is not there.
      if (kept != asked || texts[i].find('$') != std::string::npos) continue;
      p->translation = texts[i];
      linePatterns_.push_back(std::move(*p));
    }
  }
  // The most specific pattern wins: the one with the most fixed text.
  for (auto* list : {&patterns_, &linePatterns_})
    std::stable_sort(list->begin(), list->end(),
                     [](const Pattern& a, const Pattern& b) { return a.literalSize > b.literalSize; });
}

std::string Translator::languageName() const {
  std::lock_guard<std::mutex> hold(lock_);
  // Asks the catalogue directly, since text() would take lock_ a second time. Without a
  // translation of the name, the language code is shown.
  if (catalog_)
    if (const std::string* name = catalog_->find("日本語")) return *name;
  return language_ == kJapanese ? "日本語" : language_;
}

// Cuts "【%s】に%dの" into "【", s, "】に", d and "の". literalSize counts bytes, here 3 + 6 + 3 = 12, and
// longest is "】に". A text with no placeholder gives nullopt, as exact lookup covers it.
std::optional<Translator::Pattern> Translator::compile(const std::string& id) {
  Pattern p;
  std::string literal;
  bool any = false;
  walkDirectives(
      id, [&](char c) { literal += c; },
      [&](char conversion, int) {
        if (!literal.empty()) p.pieces.push_back({std::move(literal), 0});
        // A moved-from string has no specified content, so it is cleared before it is filled
        // again.
        literal.clear();
        p.pieces.push_back({"", conversion});
        any = true;
      });
  if (!literal.empty()) p.pieces.push_back({std::move(literal), 0});
  if (!any) return std::nullopt;
  for (const auto& piece : p.pieces) {
    p.literalSize += piece.literal.size();
    if (piece.literal.size() > p.longest.size()) p.longest = piece.literal;
  }
  return p;
}

namespace {

// Matches pieces[k..] against text[at..], filling captured; placeholders take the
// shortest text that lets the rest match.
template <class Piece>
bool matchFrom(const std::vector<Piece>& pieces, size_t k, std::string_view text, size_t at,
               std::vector<std::string>& captured) {
  // The pieces must use up the whole text. A match that leaves something over is rejected.
  if (k == pieces.size()) return at == text.size();
  const Piece& piece = pieces[k];
  if (!piece.conversion) {
    if (text.substr(at, piece.literal.size()) != piece.literal) return false;
    return matchFrom(pieces, k + 1, text, at + piece.literal.size(), captured);
  }
  // Numbers work the other way round from names: all digits are taken first, then fewer. For "%d0"
  // against "100", taking "100" fails and "10" matches. At least one digit is needed, with an
  // optional minus sign.
  if (piece.conversion == 'd') {
    size_t end = at;
    if (end < text.size() && text[end] == '-') ++end;
    const size_t digits = end;
    while (end < text.size() && isDigit(text[end])) ++end;
    for (; end > digits; --end) {
      captured.emplace_back(text.substr(at, end - at));
      if (matchFrom(pieces, k + 1, text, end, captured)) return true;
      // Undone before the next try, so that captured[n] always belongs to the placeholder n.
      captured.pop_back();
    }
    return false;
  }
  const bool last = k + 1 == pieces.size();
  // A closing "%s" takes all that is left, which must not be empty or hold a line break.
  if (last) {
    if (at >= text.size() || !capturable(text.substr(at))) return false;
    captured.emplace_back(text.substr(at));
    return true;
  }
  const Piece& next = pieces[k + 1];
  // Starts one byte on, so a "%s" never captures an empty text.
  for (size_t end = at + 1; end <= text.size(); ++end) {
    if (end < text.size() && continuation(text[end])) continue;
    if (!next.conversion) {
      // Jumps straight to the next place where the following literal occurs. For "%sは%s" and
      // "母は花は" the first capture is "母" and the second "花は". When the literal does not occur
      // again, no longer capture can match either.
      end = text.find(next.literal, end);
      if (end == std::string_view::npos) return false;
    }
    // Every longer capture would hold the same line break, so the search can stop.
    if (!capturable(text.substr(at, end - at))) return false;
    captured.emplace_back(text.substr(at, end - at));
    if (matchFrom(pieces, k + 1, text, end, captured)) return true;
    captured.pop_back();
  }
  return false;
}

}  // namespace

// The first match wins, so this relies on rebuild() having sorted the patterns by literalSize.
std::optional<std::string> Translator::matchPatterns(const std::vector<Pattern>& patterns, std::string_view text,
                                                     int depth) const {
  std::vector<std::string> captured;
  for (const auto& p : patterns) {
    // A text without the pattern's longest literal cannot match, and this search is much cheaper
    // than the backtracking.
    if (!p.longest.empty() && text.find(p.longest) == std::string_view::npos) continue;
    captured.clear();
    if (matchFrom(p.pieces, 0, text, 0, captured)) return fill(p, captured, depth);
  }
  return std::nullopt;
}

// Writes the translation with the captured values. Names are looked up in turn, one level deeper
// and without context, while numbers are copied.
std::string Translator::fill(const Pattern& p, const std::vector<std::string>& captured, int depth) const {
  // The kinds come from the original text's placeholders, in the order of captured, because the
  // translation may put them in another order.
  std::vector<char> kinds;
  for (const auto& piece : p.pieces)
    if (piece.conversion) kinds.push_back(piece.conversion);
  // The translation is written out by hand, never handed to printf: a catalogue is a
  // file like any other.
  std::string out;
  size_t next = 0;
  walkDirectives(
      p.translation, [&](char c) { out += c; },
      [&](char, int position) {
        // Positions count from 1: with "母" and "花" captured, "%2$s, %1$s" writes the translation
        // of "花" first. Placeholders without a position take the values in order, and one with no
        // value writes nothing.
        const size_t arg = position > 0 ? static_cast<size_t>(position - 1) : next++;
        if (arg < captured.size()) out += kinds[arg] == 's' ? lookup(captured[arg], {}, depth + 1) : captured[arg];
      });
  return out;
}

// Goes from the surest source to the loosest: the exact text, a whole pattern, a single line, a
// line pattern. catalog_ must be set, which lookup() checks first.
std::optional<std::string> Translator::whole(std::string_view text, std::string_view context, int depth) const {
  if (const std::string* t = catalog_->find(text, context)) return *t;
  // At the depth limit only the exact lookup is left, which ends the recursion through fill().
  if (depth >= kDeepest) return std::nullopt;
  if (auto t = matchPatterns(patterns_, text, depth)) return t;
  // The line tables hold single lines, so a text with a break cannot be in them.
  if (text.find_first_of("^\n") != std::string_view::npos) return std::nullopt;
  if (auto it = lines_.find(std::string(text)); it != lines_.end()) return it->second;
  return matchPatterns(linePatterns_, text, depth);
}

// Returns the text unchanged when nothing matches; text() holds lock_ around the call.
std::string Translator::lookup(std::string_view text, std::string_view context, int depth) const {
  if (text.empty() || !catalog_) return std::string(text);
  if (auto t = whole(text, context, depth)) return *t;
  // A text of several lines the catalogue does not hold whole (the game joined two
  // texts): from each line on, the longest run of lines it does hold, with or without
  // the breaks that follow it.
  auto isBreak = [](char c) { return c == '^' || c == '\n'; };
  if (std::none_of(text.begin(), text.end(), isBreak)) return std::string(text);
  std::string out;
  size_t pos = 0;
  while (pos < text.size()) {
    if (isBreak(text[pos])) {
      out += text[pos++];
      continue;
    }
    size_t end = pos;
    std::optional<std::string> found;
    for (size_t p = text.size(); p > pos && !found; --p) {
      // Only ends next to a break are tried. For "A^B^C" these are "A^B^C", "A^B^", "A^B", "A^"
      // and "A". If "A^B" is known, the loop then copies the "^" and goes on at "C".
      if (p < text.size() && !isBreak(text[p]) && !isBreak(text[p - 1])) continue;
      if ((found = whole(text.substr(pos, p - pos), context, depth))) end = p;
    }
    // No run from here is known, so this line is copied as it stands and the search resumes at its
    // break.
    if (!found) {
      end = pos;
      while (end < text.size() && !isBreak(text[end])) ++end;
      found = std::string(text.substr(pos, end - pos));
    }
    out += *found;
    pos = end;
  }
  return out;
}

std::string Translator::text(std::string_view japanese, std::string_view context) const {
  std::lock_guard<std::mutex> hold(lock_);
  // Numbers, Latin text and the like are returned without a lookup and take no room in the cache.
  if (!catalog_ || japanese.empty() || !hasJapanese(japanese)) return std::string(japanese);
  // The context is part of the key, so one text used in two contexts keeps two translations.
  std::string key(context);
  key += '\x04';
  key += japanese;
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  std::string out = lookup(japanese, context, 0);
  // Texts without a translation are remembered too, which spares the pattern search when they are
  // drawn again. At 8192 entries the cache is emptied rather than trimmed.
  if (cache_.size() >= kCacheSize) cache_.clear();
  cache_.emplace(std::move(key), out);
  return out;
}

// Blank labels at the end are dropped and those in between are kept: "あ", "い", "", "" become
// "あ^い", which is looked up as "あ^い" and then as "あ^い^". lock_ must not be held, since text()
// takes it.
std::string Translator::textBox(const std::vector<std::string>& lines) const {
  size_t last = lines.size();
  while (last > 0 && lines[last - 1].empty()) --last;
  std::string whole;
  for (size_t i = 0; i < last; ++i) whole += (i ? "^" : "") + lines[i];
  if (japanese() || whole.empty()) return whole;
  // The game may have ended the text with a break the box does not show.
  for (const std::string& form : {whole, whole + "^"}) {
    std::string t = text(form);
    // text() returns what it cannot translate unchanged, so a difference means that something was
    // found.
    if (t != form) {
      while (!t.empty() && t.back() == '^') t.pop_back();
      return t;
    }
  }
  // Neither form changed anything, so each line is looked up by itself.
  std::string out;
  for (size_t i = 0; i < last; ++i) out += (i ? "^" : "") + text(lines[i]);
  return out;
}

std::string Translator::fromLocale(const std::function<const char*(const char*)>& getenv) const {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = getenv(var);
    // A variable that is set but empty counts as not set.
    if (!value || !*value) continue;
    std::string code(value);
    // "en_US.UTF-8" becomes "en". The region is dropped, so a catalogue folder named "pt_BR" is
    // not chosen from the locale.
    code = code.substr(0, code.find_first_of("_.@"));
    if (code == kJapanese) return kJapanese;
    const auto known = languages();
    return std::find(known.begin(), known.end(), code) != known.end() ? code : kJapanese;
  }
  return kJapanese;
}

std::string Translator::startLanguage(const std::string& flag, const std::string& saved,
                                      const std::function<const char*(const char*)>& getenv) const {
  // The flag is passed on unchecked, so use() is where an unknown code gets its message. A saved
  // language is checked, and one whose catalogue is gone gives way to the locale.
  if (!flag.empty()) return flag;
  if (!saved.empty()) {
    const auto known = languages();
    if (std::find(known.begin(), known.end(), saved) != known.end()) return saved;
  }
  return fromLocale(getenv);
}

// Values go in as they are, without translation. Positions are ignored, a placeholder without a
// value writes nothing, and surplus values are dropped.
std::string Translator::compose(std::string_view pattern, const std::vector<std::string>& values) {
  std::string out;
  size_t next = 0;
  walkDirectives(
      pattern, [&](char c) { out += c; },
      [&](char, int) {
        if (next < values.size()) out += values[next++];
      });
  return out;
}

// Stops at the first character that counts. Marks outside these ranges, such as "…" (U+2026), do
// not make a text Japanese by themselves.
bool Translator::hasJapanese(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const char32_t cp = engine::nextCodePoint(text, i);
    // CJK punctuation, kana, kanji and the full-width forms.
    if ((cp >= 0x3000 && cp <= 0x30FF) || (cp >= 0x3400 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
        (cp >= 0xFF00 && cp <= 0xFFEF))
      return true;
  }
  return false;
}

std::vector<std::string> Translator::splitLines(std::string_view text) {
  // Starts with one line, so an empty text gives one empty line and "A^" gives "A" and "".
  // rebuild() counts on this when it compares the numbers of lines.
  std::vector<std::string> out(1);
  for (char c : text) {
    if (c == '^' || c == '\n') out.emplace_back();
    else out.back() += c;
  }
  return out;
}
