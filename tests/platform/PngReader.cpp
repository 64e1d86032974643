// SPDX-License-Identifier: MIT
#include "PngReader.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

// A DEFLATE decoder (stored, fixed and dynamic Huffman blocks).
class Inflater {
 public:
  explicit Inflater(const std::vector<std::uint8_t>& in) : in_(in) {}

  // Decodes block after block, appending to out, until the one flagged as last is done. The flag
  // is read ahead of the block it belongs to, so that block is still decoded. On false, out may
  // hold part of the data.
  bool run(std::vector<std::uint8_t>& out) {
    bool last = false;
    while (!last) {
      if (!bits(1, last)) return false;
      unsigned type = 0;
      if (!bitsN(2, type)) return false;
      if (type == 0) {
        if (!stored(out)) return false;
      } else if (type == 1) {
        fixedTables();
        if (!codes(out)) return false;
      } else if (type == 2) {
        if (!dynamicTables() || !codes(out)) return false;
      } else {
        return false;
      }
    }
    return true;
  }

 private:
  // A canonical code: counts[n] is how many codes are n bits long, and symbols lists the coded
  // symbols by length, then by value. decode needs no more than these two.
  struct Huffman {
    std::array<int, 16> counts{};
    std::vector<int> symbols;
  };

  // Takes bits from the lowest of each byte upwards; bit_ stays within 0..7 and pos_ moves on
  // after the eighth.
  bool bit(unsigned& b) {
    if (pos_ >= in_.size()) return false;
    b = (in_[pos_] >> bit_) & 1u;
    if (++bit_ == 8) {
      bit_ = 0;
      ++pos_;
    }
    return true;
  }
  bool bits(int n, bool& out) {
    unsigned v = 0;
    if (!bitsN(n, v)) return false;
    out = v != 0;
    return true;
  }
  // The first bit read is the lowest, so 1, 1, 0 gives 3. With n = 0 nothing is read and out is 0,
  // which codes relies on for symbols without extra bits.
  bool bitsN(int n, unsigned& out) {
    out = 0;
    for (int i = 0; i < n; ++i) {
      unsigned b = 0;
      if (!bit(b)) return false;
      out |= b << i;
    }
    return true;
  }

  // Sorts symbols by code length with a counting sort. Lengths {2, 1, 3, 3} give counts 1, 1, 2
  // for lengths 1 to 3, offsets 0, 1, 2 and symbols {1, 0, 2, 3}. Each length must be below 16.
  static void build(Huffman& h, const int* lengths, int n) {
    h.counts.fill(0);
    for (int i = 0; i < n; ++i) ++h.counts[static_cast<size_t>(lengths[i])];
    // Length 0 means the symbol is unused; left in, this count would shift every offset below.
    h.counts[0] = 0;
    std::array<int, 16> offs{};
    for (int i = 1; i < 16; ++i) offs[static_cast<size_t>(i)] = offs[static_cast<size_t>(i - 1)] + h.counts[static_cast<size_t>(i - 1)];
    h.symbols.assign(static_cast<size_t>(n), 0);
    for (int i = 0; i < n; ++i)
      if (lengths[i]) h.symbols[static_cast<size_t>(offs[static_cast<size_t>(lengths[i])]++)] = i;
  }

  // Reads a code highest bit first, the reverse of bitsN. first is the lowest code of the current
  // length and index its place in symbols. With build's example, bits 1, 1, 0 pass lengths 1 and
  // 2, reach code 6 with first 6 and index 2, and give symbols[2] = 2.
  bool decode(const Huffman& h, int& symbol) {
    int code = 0, first = 0, index = 0;
    for (int len = 1; len < 16; ++len) {
      unsigned b = 0;
      if (!bit(b)) return false;
      code |= static_cast<int>(b);
      const int count = h.counts[static_cast<size_t>(len)];
      if (code - count < first) {
        symbol = h.symbols[static_cast<size_t>(index + (code - first))];
        return true;
      }
      index += count;
      first = (first + count) << 1;
      code <<= 1;
    }
    return false;
  }

  bool stored(std::vector<std::uint8_t>& out) {
    // Stored data starts on a byte boundary, so the rest of a partly read byte is dropped.
    if (bit_) {
      bit_ = 0;
      ++pos_;
    }
    if (pos_ + 4 > in_.size()) return false;
    const unsigned len = in_[pos_] | (in_[pos_ + 1] << 8);
    pos_ += 4;
    if (pos_ + len > in_.size()) return false;
    out.insert(out.end(), in_.begin() + static_cast<long>(pos_), in_.begin() + static_cast<long>(pos_ + len));
    pos_ += len;
    return true;
  }

  void fixedTables() {
    int lengths[288];
    for (int i = 0; i < 144; ++i) lengths[i] = 8;
    for (int i = 144; i < 256; ++i) lengths[i] = 9;
    for (int i = 256; i < 280; ++i) lengths[i] = 7;
    for (int i = 280; i < 288; ++i) lengths[i] = 8;
    // Symbols 286 and 287 take part in building the code, but codes refuses them.
    build(lit_, lengths, 288);
    int d[30];
    for (int& x : d) x = 5;
    build(dist_, d, 30);
  }

  bool dynamicTables() {
    unsigned hlit = 0, hdist = 0, hclen = 0;
    if (!bitsN(5, hlit) || !bitsN(5, hdist) || !bitsN(4, hclen)) return false;
    const int nlit = static_cast<int>(hlit) + 257, ndist = static_cast<int>(hdist) + 1, nclen = static_cast<int>(hclen) + 4;
    // Code lengths arrive in this order; those past nclen are not sent and stay 0.
    static constexpr int kOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    int clen[19] = {};
    for (int i = 0; i < nclen; ++i) {
      unsigned v = 0;
      if (!bitsN(3, v)) return false;
      clen[kOrder[i]] = static_cast<int>(v);
    }
    Huffman lencode;
    build(lencode, clen, 19);
    // Literal and distance lengths share one list because a repeat may run from the first set into
    // the second.
    std::vector<int> lengths(static_cast<size_t>(nlit + ndist), 0);
    for (int i = 0; i < nlit + ndist;) {
      int sym = 0;
      if (!decode(lencode, sym)) return false;
      if (sym < 16) {
        lengths[static_cast<size_t>(i++)] = sym;
        continue;
      }
      int repeat = 0, value = 0;
      unsigned extra = 0;
      // 16 repeats the previous length 3 to 6 times, so it cannot come first; 17 writes 3 to 10
      // zeros and 18 writes 11 to 138.
      if (sym == 16) {
        if (i == 0 || !bitsN(2, extra)) return false;
        value = lengths[static_cast<size_t>(i - 1)];
        repeat = 3 + static_cast<int>(extra);
      } else if (sym == 17) {
        if (!bitsN(3, extra)) return false;
        repeat = 3 + static_cast<int>(extra);
      } else {
        if (!bitsN(7, extra)) return false;
        repeat = 11 + static_cast<int>(extra);
      }
      // A repeat running past the list would write outside it.
      if (i + repeat > nlit + ndist) return false;
      while (repeat--) lengths[static_cast<size_t>(i++)] = value;
    }
    build(lit_, lengths.data(), nlit);
    build(dist_, lengths.data() + nlit, ndist);
    return true;
  }

  // Expands literals and back-references with the current lit_ and dist_, which must be built
  // first. Symbol 256 is the only successful way out. Symbol 266 becomes index 9: base 13 and one
  // extra bit, so a length of 13 or 14.
  bool codes(std::vector<std::uint8_t>& out) {
    static constexpr int kLenBase[29] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static constexpr int kLenExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    static constexpr int kDistBase[30] = {1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
    static constexpr int kDistExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
    for (;;) {
      int sym = 0;
      if (!decode(lit_, sym)) return false;
      if (sym < 256) {
        out.push_back(static_cast<std::uint8_t>(sym));
        continue;
      }
      if (sym == 256) return true;
      sym -= 257;
      if (sym >= 29) return false;
      unsigned e = 0;
      if (!bitsN(kLenExtra[sym], e)) return false;
      const int len = kLenBase[sym] + static_cast<int>(e);
      int ds = 0;
      if (!decode(dist_, ds) || ds >= 30) return false;
      if (!bitsN(kDistExtra[ds], e)) return false;
      const size_t dist = static_cast<size_t>(kDistBase[ds]) + e;
      // out holds the earlier blocks too, so a match may reach back into them, but not before the
      // first byte.
      if (dist > out.size()) return false;
      // Copied byte by byte because source and target may overlap: distance 1 and length 5 repeat
      // the last byte five times.
      for (int i = 0; i < len; ++i) out.push_back(out[out.size() - dist]);
    }
  }

  const std::vector<std::uint8_t>& in_;
  size_t pos_ = 2;  // after the zlib header
  int bit_ = 0;
  Huffman lit_, dist_;
};

std::uint32_t be32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Picks the neighbour closest to a + b - c, ties going to a, then b. For a = 10, b = 20, c = 12
// the estimate is 18, the distances are 8, 2 and 6, and b wins.
int paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

}  // namespace

// Gathers the compressed chunks, inflates them, then undoes the row filters into RGBA. A failure
// returns nullopt and sets why if it is given; a file that cannot be opened reads as empty and
// fails as "not a PNG".
std::optional<PngImage> readPng(const std::string& path, std::string* why) {
  auto fail = [&](const char* reason) -> std::optional<PngImage> {
    if (why) *why = reason;
    return std::nullopt;
  };
  std::ifstream f(path, std::ios::binary);
  const std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  static constexpr std::uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
  if (data.size() < 8 || !std::equal(std::begin(kSignature), std::end(kSignature), data.begin())) return fail("not a PNG");
  PngImage img;
  int colorType = -1, channels = 0;
  std::vector<std::uint8_t> compressed;
  for (size_t p = 8; p + 8 <= data.size();) {
    const std::uint32_t len = be32(&data[p]);
    const std::string type(reinterpret_cast<const char*>(&data[p + 4]), 4);
    // Besides its body a chunk has 12 bytes: length, type and a closing checksum.
    if (p + 12 + len > data.size()) return fail("truncated chunk");
    const std::uint8_t* body = &data[p + 8];
    if (type == "IHDR") {
      img.width = static_cast<int>(be32(body));
      img.height = static_cast<int>(be32(body + 4));
      if (body[8] != 8 || body[12] != 0) return fail("only 8-bit, non-interlaced pictures");
      colorType = body[9];
      channels = colorType == 6 ? 4 : colorType == 2 ? 3 : 0;
      if (!channels) return fail("only RGB or RGBA pictures");
    } else if (type == "IDAT") {
      // The chunks are pieces of one stream, cut anywhere, so they are joined before inflating.
      compressed.insert(compressed.end(), body, body + len);
    } else if (type == "IEND") {
      break;
    }
    p += 12 + len;
  }
  if (img.width <= 0 || img.height <= 0 || compressed.size() < 2) return fail("no picture data");
  std::vector<std::uint8_t> raw;
  if (!Inflater(compressed).run(raw)) return fail("broken picture data");
  const size_t stride = static_cast<size_t>(img.width) * static_cast<size_t>(channels);
  // Each row has a filter byte in front: an RGB picture 2 wide has a stride of 6 and takes 7 bytes
  // a row.
  if (raw.size() < (stride + 1) * static_cast<size_t>(img.height)) return fail("short picture data");
  // The row above the first counts as zeros.
  std::vector<std::uint8_t> prev(stride, 0), cur(stride);
  img.rgba.resize(static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 4);
  const size_t bpp = static_cast<size_t>(channels);
  for (int y = 0; y < img.height; ++y) {
    const std::uint8_t* row = &raw[static_cast<size_t>(y) * (stride + 1)];
    const int filter = row[0];
    for (size_t i = 0; i < stride; ++i) {
      // Left, above and above-left, taken from bytes already restored and a whole pixel apart, so
      // red is predicted from red; left of the first pixel they are 0.
      const int a = i >= bpp ? cur[i - bpp] : 0, b = prev[i], c = i >= bpp ? prev[i - bpp] : 0;
      int v = row[1 + i];
      switch (filter) {
        case 1: v += a; break;
        case 2: v += b; break;
        case 3: v += (a + b) / 2; break;
        case 4: v += paeth(a, b, c); break;
        default: break;
      }
      // Sums wrap at 256, as the filters require: 250 + 10 is stored as 4.
      cur[i] = static_cast<std::uint8_t>(v);
    }
    for (int x = 0; x < img.width; ++x) {
      const size_t o = (static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 4;
      for (size_t k = 0; k < 3; ++k) img.rgba[o + k] = cur[static_cast<size_t>(x) * bpp + k];
      img.rgba[o + 3] = channels == 4 ? cur[static_cast<size_t>(x) * bpp + 3] : 255;
    }
    // The finished row becomes the one above; the old one is wholly overwritten next time round.
    std::swap(prev, cur);
  }
  return img;
}
