// SPDX-License-Identifier: MIT
// Writes an opaque picture as a PNG file a few rows at a time, so saving a screenshot
// holds a band of rows rather than a copy (or two) of the whole window.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <zlib.h>

class PngRows {
 public:
  PngRows() = default;
  ~PngRows();
  PngRows(const PngRows&) = delete;
  PngRows& operator=(const PngRows&) = delete;

  // Starts `path` for a picture `width` x `height`; false (and why) when it cannot be.
  bool open(const std::string& path, int width, int height, std::string& why);
  // The next rows from the top, `count` of them, each `width` pixels of 0xAARRGGBB
  // (alpha is not kept), `pitch` pixels apart.
  bool write(const std::uint32_t* rows, int count, int pitch);
  // Ends the file; false when any row went missing or the file could not be written.
  bool close(std::string& why);

 private:
  bool chunk(const char type[4], const std::uint8_t* data, size_t size);
  bool deflateInto(int flush);
  void fail(const std::string& why);

  std::FILE* file_ = nullptr;
  z_stream zip_{};
  bool zipping_ = false;
  int width_ = 0, height_ = 0, rowsDone_ = 0;
  std::vector<std::uint8_t> previous_, current_, filtered_, trial_, out_;
  std::string why_;
};
