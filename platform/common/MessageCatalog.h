// SPDX-License-Identifier: MIT
// A compiled gettext catalogue (a ".mo" file, as msgfmt writes it) read into memory:
// each Japanese text, with its context when it has one, and its translation. It only
// reads; what a translation means is left to the Translator.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class MessageCatalog {
 public:
  // One entry of the catalogue; context is "" when the text has none.
  struct Entry {
    std::string context;
    std::string id;
    std::string text;
  };

  // Reads the file; nullopt (and a line in why) when it is missing or is no catalogue.
  [[nodiscard]] static std::optional<MessageCatalog> load(const std::string& path, std::string& why);
  // Reads catalogue bytes; nullopt (and a line in why) when they are no catalogue.
  [[nodiscard]] static std::optional<MessageCatalog> parse(std::string_view bytes, std::string& why);

  // The translation of id in context, else of id alone; nullptr when there is none.
  [[nodiscard]] const std::string* find(std::string_view id, std::string_view context = {}) const;
  [[nodiscard]] const std::vector<Entry>& entries() const { return entries_; }
  [[nodiscard]] size_t size() const { return entries_.size(); }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<std::string, size_t> byKey_;  // "context\x04id" or "id"
};
