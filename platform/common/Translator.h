// SPDX-License-Identifier: MIT
// What the front ends show, in the player's language. The game writes Japanese only;
// the window and the terminal pass every text they draw or print through here. A text
// is looked up whole in the language's gettext catalogue; a text the game composed at
// run time ("【%s】に%dのダメージを与えた！") is matched against the catalogue's
// patterns, and the names it captured are looked up in turn. Japanese, and any text
// the catalogue does not know, come back unchanged. One translator serves the whole
// program; it may be asked from the painter's thread.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/common/MessageCatalog.h"

class Translator {
 public:
  static constexpr const char* kJapanese = "ja";
  static constexpr const char* kDomain = "kurogiri";

  // The one the front ends use.
  [[nodiscard]] static Translator& shared();

  // Where catalogues are looked for: <dir>/<code>/LC_MESSAGES/kurogiri.mo.
  void setCatalogFolders(std::vector<std::string> folders);
  [[nodiscard]] const std::vector<std::string>& catalogFolders() const { return folders_; }
  // Japanese and every language with a catalogue in those folders, Japanese first.
  [[nodiscard]] std::vector<std::string> languages() const;

  // Shows the game in a language: "ja", or one with a catalogue. False (and a line in
  // why) leaves the language as it was.
  bool use(const std::string& code, std::string& why);
  // Uses a catalogue read elsewhere (tests).
  void use(const std::string& code, MessageCatalog catalog);
  [[nodiscard]] const std::string& language() const { return language_; }
  [[nodiscard]] bool japanese() const { return japanese_.load(); }
  // Counts language changes, so what was drawn with words can be drawn again.
  [[nodiscard]] unsigned generation() const { return generation_.load(); }
  // The language's name in itself: 日本語, English (a catalogue's translation of 日本語).
  [[nodiscard]] std::string languageName() const;

  // A text in the current language.
  [[nodiscard]] std::string text(std::string_view japanese, std::string_view context = {}) const;
  // The text-box lines as one text ("^" between lines), in the current language: the
  // box is looked up whole, as the game wrote it, not line by line.
  [[nodiscard]] std::string textBox(const std::vector<std::string>& lines) const;

  // The language a player's locale asks for: the language part of the first of
  // LC_ALL, LC_MESSAGES and LANG that is set, when it has a catalogue; else Japanese.
  [[nodiscard]] std::string fromLocale(const std::function<const char*(const char*)>& getenv) const;
  // The language to start in: the command line's, else the one kept in the save, else
  // the locale's.
  [[nodiscard]] std::string startLanguage(const std::string& flag, const std::string& saved,
                                          const std::function<const char*(const char*)>& getenv) const;

  // A pattern's "%s" and "%d" filled in order with the values (a message the program
  // composes: the catalogue translates it by its pattern).
  [[nodiscard]] static std::string compose(std::string_view pattern, const std::vector<std::string>& values);

  // Whether a text holds a Japanese character (kana, kanji, full-width forms).
  [[nodiscard]] static bool hasJapanese(std::string_view text);
  // Splits a text at "^" (the game's line break) and at new lines.
  [[nodiscard]] static std::vector<std::string> splitLines(std::string_view text);

  // The texts the game builds by joining pieces, as patterns in its own order, and the
  // store's lines for the player: the catalogue translates them like any other text.
  static const std::vector<const char*>& composedPatterns();

 private:
  // A catalogue text with printf directives, cut into literal pieces and placeholders.
  struct Pattern {
    struct Piece {
      std::string literal;  // empty for a placeholder
      char conversion = 0;  // 's' or 'd' for a placeholder
    };
    std::vector<Piece> pieces;
    std::string translation;
    std::string longest;  // the longest literal piece, a quick test before matching
    size_t literalSize = 0;
  };

  [[nodiscard]] static std::optional<Pattern> compile(const std::string& id);
  [[nodiscard]] std::optional<std::string> whole(std::string_view text, std::string_view context, int depth) const;
  [[nodiscard]] std::string lookup(std::string_view text, std::string_view context, int depth) const;
  [[nodiscard]] std::optional<std::string> matchPatterns(const std::vector<Pattern>& patterns, std::string_view text,
                                                        int depth) const;
  [[nodiscard]] std::string fill(const Pattern& p, const std::vector<std::string>& captured, int depth) const;
  void rebuild();

  std::vector<std::string> folders_;
  std::string language_ = kJapanese;
  std::optional<MessageCatalog> catalog_;
  std::vector<Pattern> patterns_;
  // One line of a text of several lines, for where the lines are shown one by one (the
  // text history): each line of the catalogue's texts with the same line of its
  // translation, and the same for the patterns' lines.
  std::unordered_map<std::string, std::string> lines_;
  std::vector<Pattern> linePatterns_;
  std::atomic<unsigned> generation_{0};
  std::atomic<bool> japanese_{true};  // read by the painter's thread
  mutable std::mutex lock_;  // the catalogue and the cache, shared with the painter's thread
  mutable std::unordered_map<std::string, std::string> cache_;
};
