/*
 * Builds a whole WAV image in memory, then puts it on disk. wavBytes lays out header and samples
 * through the little-endian helpers; writeWav saves that under a temporary name and renames it
 * into place.
 */
#include "tools/synth/WavFile.h"

#include <fstream>
#include <system_error>

namespace tumble::synth {

namespace {
void put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
// Low half first, so 0x12345678 is stored as 78 56 34 12.
void put32(std::vector<uint8_t>& b, uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}
void tag(std::vector<uint8_t>& b, const char* t) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(t[i]));
}
}  // namespace

std::vector<uint8_t> wavBytes(const std::vector<int16_t>& pcm, int sampleRate) {
  auto dataBytes = static_cast<uint32_t>(pcm.size() * 2);
  auto rate = static_cast<uint32_t>(sampleRate);
  std::vector<uint8_t> b;
  b.reserve(44 + dataBytes);
  tag(b, "RIFF");
  // Counts only what follows this field: the 44 header bytes less these first 8, plus the samples,
  // so three samples give 42.
  put32(b, 36 + dataBytes);
  tag(b, "WAVE");
  tag(b, "fmt ");
  put32(b, 16);
  put16(b, 1);  // PCM
  put16(b, 1);  // mono
  put32(b, rate);
  put32(b, rate * 2);
  put16(b, 2);
  put16(b, 16);
  tag(b, "data");
  put32(b, dataBytes);
  for (int16_t s : pcm) put16(b, static_cast<uint16_t>(s));
  return b;
}

bool writeWav(const std::filesystem::path& path, const std::vector<int16_t>& pcm, int sampleRate, std::string& error) {
  std::vector<uint8_t> bytes = wavBytes(pcm, sampleRate);
  std::filesystem::path temp = path;
  // Extending the full name keeps the temporary in the target's directory, so the rename need not
  // copy across file systems.
  temp += ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      error = "cannot write " + temp.string();
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    error = "cannot move " + temp.string() + " to " + path.string() + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace tumble::synth
