// SPDX-License-Identifier: MIT
#include "platform/standin/music/SoundFontSubset.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <vector>

namespace {

// A SoundFont's preset data: fixed-size records in this order, each list ending on a
// record that only marks where the one before it ends.
constexpr std::array<const char*, 9> kChunks = {"phdr", "pbag", "pmod", "pgen", "inst", "ibag", "imod", "igen", "shdr"};
// Parallel to kChunks and to the Chunk enum: one index picks a list's name, record length and
// contents, so all three must keep the same order.
constexpr std::array<std::size_t, 9> kRecordBytes = {38, 4, 10, 4, 22, 4, 10, 4, 46};
enum Chunk { kPhdr, kPbag, kPmod, kPgen, kInst, kIbag, kImod, kIgen, kShdr };
constexpr std::size_t kPresetNumberAt = 20, kPresetBankAt = 22, kPresetBagAt = 24, kInstrumentBagAt = 20;
constexpr int kInstrumentGenerator = 41;  // a preset zone's instrument, by index

// The fields are little-endian. The casts matter where char is signed: a byte of 0x80 or more
// would otherwise spread its sign over the upper bits.
unsigned u16(const std::string& s, std::size_t at) {
  return static_cast<unsigned char>(s[at]) | static_cast<unsigned>(static_cast<unsigned char>(s[at + 1])) << 8;
}
std::uint32_t u32(const char* p) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(p[i]);
  return v;
}
void put16(std::string& s, std::size_t at, unsigned v) {
  s[at] = static_cast<char>(v & 0xFF);
  s[at + 1] = static_cast<char>(v >> 8 & 0xFF);
}
void put32(std::string& s, std::size_t at, std::uint64_t v) {
  for (int i = 0; i < 4; ++i) s[at + static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i) & 0xFF);
}

// One list of the font, kept as raw bytes. The count includes the closing record, and size must be
// set before count is called, since it divides by it.
struct Records {
  std::string bytes;
  std::size_t size = 0;  // record length
  [[nodiscard]] std::size_t count() const { return bytes.size() / size; }
  [[nodiscard]] std::string at(std::size_t i) const { return bytes.substr(i * size, size); }
  [[nodiscard]] unsigned field(std::size_t i, std::size_t offset) const { return u16(bytes, i * size + offset); }
};

bool readAt(std::FILE* f, std::uint64_t at, void* out, std::size_t n) {
  return std::fseek(f, static_cast<long>(at), SEEK_SET) == 0 && std::fread(out, 1, n, f) == n;
}

// The zones [first, end) of a preset or instrument, with their generators and modulators,
// appended to the new lists; a preset zone's instrument takes its new number.
struct ZoneLists {
  const Records &bags, &mods, &gens;
  std::string newBags, newMods, newGens;

  // A zone's generators and modulators end where the next bag's begin, so bag `end` is read as
  // well and must exist: with 5 bags, `end` may be at most 4. Indexes that run backwards or past
  // their list return false, and make then gives up on the cut.
  bool copy(unsigned first, unsigned end, const std::map<unsigned, unsigned>* instruments) {
    if (end < first || end >= bags.count()) return false;
    for (unsigned b = first; b < end; ++b) {
      std::string bag = bags.at(b);
      const unsigned g0 = bags.field(b, 0), g1 = bags.field(b + 1, 0), m0 = bags.field(b, 2), m1 = bags.field(b + 1, 2);
      if (g1 < g0 || g1 >= gens.count() + 1 || m1 < m0 || m1 >= mods.count() + 1) return false;
      // Taken before this zone's generators are appended, so it is the index they will land on: 12
      // bytes of 4-byte records so far make it 3.
      put16(bag, 0, static_cast<unsigned>(newGens.size() / gens.size));
      put16(bag, 2, static_cast<unsigned>(newMods.size() / mods.size));
      newBags += bag;
      for (unsigned g = g0; g < g1; ++g) {
        std::string gen = gens.at(g);
        // Instrument zones pass no map and are copied unchanged; the sample numbers in them stay
        // valid because make keeps the whole sample list.
        if (instruments && gens.field(g, 0) == kInstrumentGenerator) {
          const auto it = instruments->find(gens.field(g, 2));
          if (it == instruments->end()) return false;
          put16(gen, 2, it->second);
        }
        newGens += gen;
      }
      newMods += mods.bytes.substr(m0 * mods.size, (m1 - m0) * mods.size);
    }
    return true;
  }
  // The closing records: the bag list's points at the ends of the other two.
  void close() {
    // The bag is pointed before the closing generator and modulator are added, so it names those
    // two records and gives the last real zone its end.
    std::string bag = bags.at(bags.count() - 1);
    put16(bag, 0, static_cast<unsigned>(newGens.size() / gens.size));
    put16(bag, 2, static_cast<unsigned>(newMods.size() / mods.size));
    newBags += bag;
    newGens += gens.at(gens.count() - 1);
    newMods += mods.at(mods.count() - 1);
  }
};

// The size counts the body alone, without the 8 bytes of id and size. No padding byte is needed,
// since every record length is even.
void appendChunk(std::string& list, const char* id, const std::string& body) {
  list += id;
  std::string size(4, '\0');
  put32(size, 0, body.size());
  list += size;
  list += body;
}

}  // namespace

// Builds a smaller preset list in memory and leaves the samples in the font file, where read
// fetches them. It finds the old list, splits it into its nine record lists, picks the wanted
// presets and the instruments they use, and rewrites every index that moved. A wanted preset the
// font lacks is simply not kept.
std::shared_ptr<const SoundFontSubset> SoundFontSubset::make(const std::string& path, const std::set<Preset>& presets,
                                                             std::string& why) {
  // Set up front so that each early return leaves a reason; cleared only on success.
  why = "cannot read the SoundFont " + path;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!file) return nullptr;
  char riff[12];
  if (!readAt(file.get(), 0, riff, sizeof riff) || std::memcmp(riff, "RIFF", 4) || std::memcmp(riff + 8, "sfbk", 4)) return nullptr;
  // A length the file does not have is a damaged font, not a reason to ask for gigabytes.
  if (std::fseek(file.get(), 0, SEEK_END) != 0) return nullptr;
  const long fileBytes = std::ftell(file.get());
  if (fileBytes < 0) return nullptr;
  // The smaller of the length the header claims and the real file length bounds the walk below.
  const std::uint64_t end = std::min<std::uint64_t>(8 + static_cast<std::uint64_t>(u32(riff + 4)), static_cast<std::uint64_t>(fileBytes));

  std::shared_ptr<SoundFontSubset> s(new SoundFontSubset);
  s->path_ = path;
  std::string list;
  for (std::uint64_t at = 12; at + 12 <= end;) {
    char header[12];
    if (!readAt(file.get(), at, header, sizeof header)) return nullptr;
    const std::uint64_t bytes = u32(header + 4);
    if (!std::memcmp(header, "LIST", 4) && !std::memcmp(header + 8, "pdta", 4) && bytes > 4 && at + 8 + bytes <= end) {
      s->listAt_ = at;
      // The whole space the old list takes in the file, with its 8-byte header and the byte that
      // pads an odd length, because read has to skip all of it.
      s->listBytes_ = 8 + bytes + (bytes & 1);
      list.resize(bytes - 4);
      if (!readAt(file.get(), at + 12, list.data(), list.size())) return nullptr;
      break;
    }
    at += 8 + bytes + (bytes & 1);
  }
  if (list.empty()) return nullptr;

  std::array<Records, 9> r;
  std::size_t at = 0;
  for (std::size_t c = 0; c < kChunks.size(); ++c) {
    if (at + 8 > list.size() || list.compare(at, 4, kChunks[c])) return nullptr;
    const std::uint32_t bytes = u32(list.data() + at + 4);
    // An empty list is refused because the closing record is read later without a check.
    if (bytes % kRecordBytes[c] || bytes == 0 || at + 8 + bytes > list.size()) return nullptr;
    r[c] = {list.substr(at + 8, bytes), kRecordBytes[c]};
    at += 8 + bytes;
  }

  // The presets kept, and the instruments they play in the font's order, numbered anew.
  std::vector<std::size_t> kept;
  std::map<unsigned, unsigned> instruments;
  // The last record only closes the list, so it is not offered as a preset; it still supplies the
  // end of the one before.
  for (std::size_t p = 0; p + 1 < r[kPhdr].count(); ++p) {
    const Preset preset{static_cast<int>(r[kPhdr].field(p, kPresetBankAt)), static_cast<int>(r[kPhdr].field(p, kPresetNumberAt))};
    if (!presets.count(preset)) continue;
    kept.push_back(p);
    const unsigned b0 = r[kPhdr].field(p, kPresetBagAt), b1 = r[kPhdr].field(p + 1, kPresetBagAt);
    // Bad indexes merely stop these loops; ZoneLists::copy meets the same ones later and refuses
    // them.
    for (unsigned b = b0; b < b1 && b + 1 < r[kPbag].count(); ++b)
      for (unsigned g = r[kPbag].field(b, 0); g < r[kPbag].field(b + 1, 0) && g < r[kPgen].count(); ++g)
        if (r[kPgen].field(g, 0) == kInstrumentGenerator) instruments.emplace(r[kPgen].field(g, 2), 0);
  }
  unsigned next = 0;
  // The map is sorted by old number, so instruments 7, 2 and 40 become 1, 0 and 2. The headers are
  // written below in the same order, which puts each at its new number.
  for (auto& [old, renumbered] : instruments) {
    if (old + 1 >= r[kInst].count()) return nullptr;
    renumbered = next++;
  }

  std::string phdr, inst;
  ZoneLists presetZones{r[kPbag], r[kPmod], r[kPgen], {}, {}, {}};
  for (std::size_t p : kept) {
    std::string header = r[kPhdr].at(p);
    // Must come before copy appends the zones: the bags written so far, at 4 bytes each, give this
    // preset's first one.
    put16(header, kPresetBagAt, static_cast<unsigned>(presetZones.newBags.size() / 4));
    phdr += header;
    if (!presetZones.copy(r[kPhdr].field(p, kPresetBagAt), r[kPhdr].field(p + 1, kPresetBagAt), &instruments)) return nullptr;
  }
  std::string last = r[kPhdr].at(r[kPhdr].count() - 1);
  put16(last, kPresetBagAt, static_cast<unsigned>(presetZones.newBags.size() / 4));
  phdr += last;
  presetZones.close();

  ZoneLists instrumentZones{r[kIbag], r[kImod], r[kIgen], {}, {}, {}};
  for (const auto& [old, renumbered] : instruments) {
    std::string header = r[kInst].at(old);
    put16(header, kInstrumentBagAt, static_cast<unsigned>(instrumentZones.newBags.size() / 4));
    inst += header;
    if (!instrumentZones.copy(r[kInst].field(old, kInstrumentBagAt), r[kInst].field(old + 1, kInstrumentBagAt), nullptr))
      return nullptr;
  }
  last = r[kInst].at(r[kInst].count() - 1);
  put16(last, kInstrumentBagAt, static_cast<unsigned>(instrumentZones.newBags.size() / 4));
  inst += last;
  instrumentZones.close();

  std::string body = "pdta";
  appendChunk(body, "phdr", phdr);
  appendChunk(body, "pbag", presetZones.newBags);
  appendChunk(body, "pmod", presetZones.newMods);
  appendChunk(body, "pgen", presetZones.newGens);
  appendChunk(body, "inst", inst);
  appendChunk(body, "ibag", instrumentZones.newBags);
  appendChunk(body, "imod", instrumentZones.newMods);
  appendChunk(body, "igen", instrumentZones.newGens);
  appendChunk(body, "shdr", r[kShdr].bytes);  // every sample stays where it is
  s->list_ = "LIST";
  s->list_ += std::string(4, '\0');
  // Fills in the four zero bytes above; the body already starts with "pdta", which the size has to
  // include.
  put32(s->list_, 4, body.size());
  s->list_ += body;

  // The old list's space is swapped for the new one's: a font ending at 2000 with 300 bytes
  // replaced by 80 comes to 1780.
  s->size_ = end - s->listBytes_ + s->list_.size();
  s->head_.assign(riff, sizeof riff);
  // The RIFF size leaves out its own first 8 bytes.
  put32(s->head_, 4, s->size_ - 8);
  s->presets_ = static_cast<int>(kept.size());
  why.clear();
  return s;
}

// Serves the cut font as if it were one file: the patched header, the font up to the list, the new
// list, then the rest of the font. Each turn of the loop copies from one of these regions, so a
// request across a border takes several turns. False means out of range or a failed read, and
// `out` may then be partly filled.
bool SoundFontSubset::read(std::FILE* font, std::uint64_t at, void* out, std::size_t n) const {
  // Compared by subtraction, so a huge n cannot wrap around and pass.
  if (at > size_ || n > size_ - at) return false;
  auto* dst = static_cast<char*>(out);
  const std::uint64_t listEnd = listAt_ + list_.size();
  while (n > 0) {
    std::size_t take = 0;
    if (at < head_.size()) {
      take = std::min<std::size_t>(n, head_.size() - at);
      std::memcpy(dst, head_.data() + at, take);
    } else if (at < listAt_) {
      take = static_cast<std::size_t>(std::min<std::uint64_t>(n, listAt_ - at));
      if (!readAt(font, at, dst, take)) return false;
    } else if (at < listEnd) {
      take = static_cast<std::size_t>(std::min<std::uint64_t>(n, listEnd - at));
      std::memcpy(dst, list_.data() + (at - listAt_), take);
    } else {
      take = n;  // what follows the preset data in the font, moved by the difference
      // With the list at 700, 80 bytes long in place of 300, offset 790 lies 10 past the new list
      // and maps to 1010, 10 past the old one.
      if (!readAt(font, at - list_.size() + listBytes_, dst, take)) return false;
    }
    dst += take;
    at += take;
    n -= take;
  }
  return true;
}
