// SPDX-License-Identifier: MIT
// A compiled gettext catalogue made in memory, as msgfmt would write it (little-endian,
// no hash table), for tests that need a translation of their own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct MoMessage {
  std::string context, id, text;
};

inline std::string moBytes(std::vector<MoMessage> messages) {
  messages.insert(messages.begin(), {"", "", "Content-Type: text/plain; charset=UTF-8\n"});
  std::vector<std::string> ids, texts;
  for (const auto& m : messages) {
    ids.push_back(m.context.empty() ? m.id : m.context + '\x04' + m.id);
    texts.push_back(m.text);
  }
  const auto n = static_cast<std::uint32_t>(messages.size());
  std::string out;
  auto word = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  const std::uint32_t originals = 28, translations = originals + 8 * n;
  const std::uint32_t at = translations + 8 * n;
  word(0x950412de), word(0), word(n), word(originals), word(translations), word(0), word(0);
  std::string strings;
  for (const auto* table : {&ids, &texts})
    for (const auto& s : *table) {
      word(static_cast<std::uint32_t>(s.size())), word(at + static_cast<std::uint32_t>(strings.size()));
      strings += s + '\0';
    }
  return out + strings;
}
