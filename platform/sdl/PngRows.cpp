// SPDX-License-Identifier: MIT
#include "platform/sdl/PngRows.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// Writes an RGB PNG a few rows at a time, so neither the whole picture nor its compressed form is
// held in memory. Opening writes the signature and header chunk; each row is then filtered against
// the one before it and fed to a single zlib stream, whose output leaves as IDAT chunks; closing
// ends that stream and adds IEND. The calls must come in that order, with rows from top to bottom.
// The first failure is remembered and makes later writes refuse.
constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr size_t kOutBytes = 64 * 1024;  // one IDAT chunk's worth of compressed bytes

void putBig(std::uint8_t* p, std::uint32_t v) {
  p[0] = static_cast<std::uint8_t>(v >> 24), p[1] = static_cast<std::uint8_t>(v >> 16);
  p[2] = static_cast<std::uint8_t>(v >> 8), p[3] = static_cast<std::uint8_t>(v);
}

// Picks whichever neighbour lies nearest a + b - c: for 10, 20, 12 that is 18, so b (20) wins.
// Ties go to a, then b, the order a decoder relies on.
int paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

}  // namespace

PngRows::~PngRows() {
  if (zipping_) deflateEnd(&zip_);
  if (file_) std::fclose(file_);
}

// The first reason stays, since later failures tend to follow from it.
void PngRows::fail(const std::string& why) {
  if (why_.empty()) why_ = why;
}

bool PngRows::open(const std::string& path, int width, int height, std::string& why) {
  if (width <= 0 || height <= 0) {
    why = "the picture is empty";
    return false;
  }
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) {
    why = std::strerror(errno);
    return false;
  }
  width_ = width, height_ = height;
  const size_t rowBytes = static_cast<size_t>(width) * 3;
  // The row above the first counts as zeros.
  previous_.assign(rowBytes, 0);
  current_.resize(rowBytes);
  filtered_.resize(rowBytes + 1);
  trial_.resize(rowBytes + 1);
  out_.resize(kOutBytes);
  if (deflateInit(&zip_, Z_DEFAULT_COMPRESSION) != Z_OK) {
    why = "the compressor would not start";
    return false;
  }
  zipping_ = true;
  std::uint8_t header[13] = {};
  putBig(header, static_cast<std::uint32_t>(width));
  putBig(header + 4, static_cast<std::uint32_t>(height));
  header[8] = 8;  // bits a channel
  header[9] = 2;  // RGB: a screenshot is opaque
  if (std::fwrite(kSignature, 1, sizeof kSignature, file_) != sizeof kSignature || !chunk("IHDR", header, sizeof header)) {
    why = why_;
    return false;
  }
  return true;
}

bool PngRows::chunk(const char type[4], const std::uint8_t* data, size_t size) {
  std::uint8_t head[8];
  putBig(head, static_cast<std::uint32_t>(size));
  std::memcpy(head + 4, type, 4);
  uLong crc = crc32(0, head + 4, 4);
  // Skipped when empty: given a null pointer, crc32 returns its starting value and the type's sum
  // would be lost.
  if (size) crc = crc32(crc, data, static_cast<uInt>(size));
  std::uint8_t tail[4];
  putBig(tail, static_cast<std::uint32_t>(crc));
  if (std::fwrite(head, 1, 8, file_) != 8 || (size && std::fwrite(data, 1, size, file_) != size) ||
      std::fwrite(tail, 1, 4, file_) != 4) {
    fail(std::strerror(errno));
    return false;
  }
  return true;
}

bool PngRows::deflateInto(int flush) {
  // The compressor's usual loop: run it until it leaves room in the output.
  do {
    zip_.next_out = out_.data();
    zip_.avail_out = static_cast<uInt>(out_.size());
    // Z_BUF_ERROR passes: it only means an extra turn, after output that exactly filled the
    // buffer, found nothing to do.
    if (deflate(&zip_, flush) == Z_STREAM_ERROR) {
      fail("the compressor failed");
      return false;
    }
    const size_t made = out_.size() - zip_.avail_out;
    if (made && !chunk("IDAT", out_.data(), made)) return false;
  } while (zip_.avail_out == 0);
  return true;
}

bool PngRows::write(const std::uint32_t* rows, int count, int pitch) {
  if (!zipping_ || !why_.empty()) return false;
  const size_t n = current_.size();
  // Rows beyond the declared height are ignored; pitch counts pixels, not bytes.
  for (int r = 0; r < count && rowsDone_ < height_; ++r, ++rowsDone_) {
    const std::uint32_t* src = rows + static_cast<std::ptrdiff_t>(r) * pitch;
    for (int x = 0; x < width_; ++x) {
      current_[static_cast<size_t>(x) * 3] = static_cast<std::uint8_t>(src[x] >> 16);
      current_[static_cast<size_t>(x) * 3 + 1] = static_cast<std::uint8_t>(src[x] >> 8);
      current_[static_cast<size_t>(x) * 3 + 2] = static_cast<std::uint8_t>(src[x]);
    }
    // Each row takes the filter whose bytes sum smallest as signed values: the usual
    // rule, which keeps a screenshot's file about as small as an image library's.
    long best = -1;
    for (std::uint8_t f = 0; f < 5; ++f) {
      long sum = 0;
      trial_[0] = f;
      for (size_t i = 0; i < n; ++i) {
        const int a = i >= 3 ? current_[i - 3] : 0, b = previous_[i], c = i >= 3 ? previous_[i - 3] : 0;
        const int predict = f == 0 ? 0 : f == 1 ? a : f == 2 ? b : f == 3 ? (a + b) / 2 : paeth(a, b, c);
        const auto v = static_cast<std::uint8_t>(current_[i] - predict);
        trial_[i + 1] = v;
        // A byte of 250 stands for -6 and so adds 6.
        sum += v < 128 ? v : 256 - v;
      }
      // On a tie the lower filter stays. The swap leaves trial_ with stale bytes, which the next
      // filter overwrites.
      if (best < 0 || sum < best) best = sum, filtered_.swap(trial_);
    }
    zip_.next_in = filtered_.data();
    zip_.avail_in = static_cast<uInt>(n + 1);
    if (!deflateInto(Z_NO_FLUSH)) return false;
    // Filters predict from unfiltered bytes, so the raw row is kept.
    previous_.swap(current_);
  }
  return true;
}

bool PngRows::close(std::string& why) {
  bool ok = zipping_ && why_.empty() && rowsDone_ == height_;
  if (ok) {
    zip_.next_in = nullptr;
    zip_.avail_in = 0;
    ok = deflateInto(Z_FINISH) && chunk("IEND", nullptr, 0);
  }
  if (zipping_) deflateEnd(&zip_), zipping_ = false;
  // Buffered bytes may reach the disk only here, so a failed fclose fails the picture.
  if (file_ && std::fclose(file_) != 0) ok = false, fail(std::strerror(errno));
  file_ = nullptr;
  if (!ok) why = why_.empty() ? "rows are missing" : why_;
  return ok;
}
