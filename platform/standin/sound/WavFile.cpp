// SPDX-License-Identifier: MIT
#include "platform/standin/sound/WavFile.h"

namespace WavFile {
namespace {

// Writes the low `bytes` bytes of `value`, lowest first as RIFF needs: 0x1234 in 2 bytes goes out
// as 34 12.
void put(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::string encode(const std::vector<std::int16_t>& samples, int rate, int channels) {
  const auto data = static_cast<std::uint32_t>(samples.size() * 2);
  const auto ch = static_cast<std::uint32_t>(channels);
  std::string out = "RIFF";
  // Counts what follows this field: 4 for "WAVE", 24 for the format chunk, 8 for the data chunk's
  // header, then the samples.
  put(out, 36 + data, 4);
  out += "WAVEfmt ";
  put(out, 16, 4);
  put(out, 1, 2);  // PCM
  put(out, ch, 2);
  put(out, static_cast<std::uint32_t>(rate), 4);
  put(out, static_cast<std::uint32_t>(rate) * ch * 2, 4);
  // Bytes per frame: 4 for stereo.
  put(out, ch * 2, 2);
  put(out, 16, 2);
  out += "data";
  put(out, data, 4);
  for (std::int16_t s : samples) put(out, static_cast<std::uint16_t>(s), 2);
  return out;
}

}  // namespace WavFile
