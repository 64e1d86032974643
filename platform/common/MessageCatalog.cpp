// SPDX-License-Identifier: MIT
#include "platform/common/MessageCatalog.h"

#include <cstdint>
#include <fstream>
#include <iterator>

namespace {

constexpr std::uint32_t kMagic = 0x950412de;
// The same four bytes reversed: it shows that the file was written in the other byte order, and
// every later word must be swapped.
constexpr std::uint32_t kSwappedMagic = 0xde120495;
constexpr char kContextEnd = '\x04';
// A catalogue larger than this is no catalogue of ours.
constexpr size_t kLargest = 64u << 20;

// For example, 0x950412de becomes 0xde120495.
std::uint32_t swap32(std::uint32_t v) {
  return (v >> 24) | ((v >> 8) & 0xff00u) | ((v << 8) & 0xff0000u) | (v << 24);
}

}  // namespace

// On failure `why` holds the reason with the path in front.
std::optional<MessageCatalog> MessageCatalog::load(const std::string& path, std::string& why) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    why = "cannot read " + path;
    return std::nullopt;
  }
  std::string bytes;
  char buf[1 << 16];
  // The last, partly filled read fails but still delivers bytes, so gcount must be asked as well.
  // Checking the size after each block keeps an oversized file from being loaded whole.
  while (in.read(buf, sizeof buf) || in.gcount() > 0) {
    bytes.append(buf, static_cast<size_t>(in.gcount()));
    if (bytes.size() > kLargest) {
      why = path + " is too large for a catalogue";
      return std::nullopt;
    }
  }
  auto catalog = parse(bytes, why);
  if (!catalog) why = path + ": " + why;
  return catalog;
}

std::optional<MessageCatalog> MessageCatalog::parse(std::string_view bytes, std::string& why) {
  // Builds the number from single bytes, lowest first, so the result does not depend on the
  // machine's own byte order or on alignment.
  auto word = [&](size_t at, bool swapped, std::uint32_t& out) {
    if (at + 4 > bytes.size()) return false;
    std::uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    out = swapped ? swap32(v) : v;
    return true;
  };
  std::uint32_t magic = 0;
  if (!word(0, false, magic) || (magic != kMagic && magic != kSwappedMagic)) {
    why = "not a compiled message catalogue";
    return std::nullopt;
  }
  const bool swapped = magic == kSwappedMagic;
  std::uint32_t count = 0, originals = 0, translations = 0;
  if (!word(8, swapped, count) || !word(12, swapped, originals) || !word(16, swapped, translations)) {
    why = "the catalogue's header is cut short";
    return std::nullopt;
  }
  // Every offset is checked against the bytes: a damaged file must not read past them.
  auto string = [&](std::uint32_t table, std::uint32_t i, std::string_view& out) {
    std::uint32_t length = 0, offset = 0;
    const size_t at = static_cast<size_t>(table) + 8u * i;
    if (!word(at, swapped, length) || !word(at + 4, swapped, offset)) return false;
    // Subtracting instead of adding offset and length avoids overflow. With 100 bytes and offset
    // 90, a length of 10 passes and 11 fails; the first test keeps the subtraction from going
    // below zero.
    if (offset > bytes.size() || length > bytes.size() - offset) return false;
    out = bytes.substr(offset, length);
    return true;
  };
  MessageCatalog catalog;
  // The count comes from the file, so the first entry out of bounds ends the whole parse and
  // nothing partial is returned.
  for (std::uint32_t i = 0; i < count; ++i) {
    std::string_view id, text;
    if (!string(originals, i, id) || !string(translations, i, text)) {
      why = "the catalogue's entry " + std::to_string(i) + " lies outside the file";
      return std::nullopt;
    }
    if (id.empty()) continue;  // the header entry
    Entry e;
    // An id stored as "menu\x04Open" splits into the context "menu" and the id "Open".
    if (const auto end = id.find(kContextEnd); end != std::string_view::npos) {
      e.context = std::string(id.substr(0, end));
      id = id.substr(end + 1);
    }
    // A plural entry holds its forms one after another: the singular is the text.
    e.id = std::string(id.substr(0, id.find('\0')));
    e.text = std::string(text.substr(0, text.find('\0')));
    if (e.text.empty()) continue;  // untranslated
    const std::string key = e.context.empty() ? e.id : e.context + kContextEnd + e.id;
    // The index is taken before the push, so it names the entry about to be added. If a key
    // repeats, the later entry is the one found.
    catalog.byKey_[key] = catalog.entries_.size();
    catalog.entries_.push_back(std::move(e));
  }
  return catalog;
}

// Tries the id within its context first, then the bare id, so a text translated without context
// still serves. Untranslated ids give null, as parse() drops them. The pointer leads into the
// catalogue's own entries and must not outlive them.
const std::string* MessageCatalog::find(std::string_view id, std::string_view context) const {
  if (!context.empty()) {
    std::string key(context);
    key += kContextEnd;
    key += id;
    if (auto it = byKey_.find(key); it != byKey_.end()) return &entries_[it->second].text;
  }
  if (auto it = byKey_.find(std::string(id)); it != byKey_.end()) return &entries_[it->second].text;
  return nullptr;
}
