#pragma once
// Builds WAV files byte by byte, so loader tests control every header field.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace tumble::test {

struct WavFormat {
  uint16_t format = 1;  // 1 PCM, 3 float
  uint16_t channels = 1;
  uint32_t sampleRate = 22050;
  uint16_t bits = 16;
  bool extensible = false;
  bool extraChunk = false;  // an odd-sized "LIST" chunk before the data, as editors write
};

inline void put16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
inline void put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
inline void putTag(std::vector<uint8_t>& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}

inline std::vector<uint8_t> wavBytes(const WavFormat& s, const std::vector<uint8_t>& data) {
  std::vector<uint8_t> b;
  putTag(b, "RIFF");
  put32(b, 0);  // patched below
  putTag(b, "WAVE");
  putTag(b, "fmt ");
  put32(b, s.extensible ? 40 : 16);
  put16(b, s.extensible ? 0xFFFE : s.format);
  put16(b, s.channels);
  put32(b, s.sampleRate);
  put32(b, s.sampleRate * s.channels * s.bits / 8);
  put16(b, static_cast<uint16_t>(s.channels * s.bits / 8));
  put16(b, s.bits);
  if (s.extensible) {
    put16(b, 22);
    put16(b, s.bits);
    put32(b, s.channels == 2 ? 3 : 4);
    // Sub-format GUID: the format code, then the fixed tail.
    const uint8_t tail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    put16(b, s.format);
    for (uint8_t t : tail) b.push_back(t);
  }
  if (s.extraChunk) {
    putTag(b, "LIST");
    put32(b, 3);
    putTag(b, "abc");  // three bytes and the pad byte
  }
  putTag(b, "data");
  put32(b, static_cast<uint32_t>(data.size()));
  for (uint8_t d : data) b.push_back(d);
  uint32_t riff = static_cast<uint32_t>(b.size() - 8);
  std::memcpy(b.data() + 4, &riff, 4);
  return b;
}

/// 16-bit little-endian samples as bytes.
inline std::vector<uint8_t> pcm16(const std::vector<int16_t>& samples) {
  std::vector<uint8_t> b;
  for (int16_t s : samples) put16(b, static_cast<uint16_t>(s));
  return b;
}

}  // namespace tumble::test
