#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cassert>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/audio/AudioService.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace tumble {

namespace {

std::atomic<uint64_t> gNextSerial{1};

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

uint16_t u16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t u32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

int16_t clampToInt16(double v) {
  double s = v * 32767.0;
  if (std::isnan(s)) return 0;
  if (s > 32767.0) return 32767;
  if (s < -32768.0) return -32768;
  return static_cast<int16_t>(s < 0 ? s - 0.5 : s + 0.5);
}

struct Format {
  uint16_t code = 0;
  int channels = 0;
  int sampleRate = 0;
  int bits = 0;
};

std::shared_ptr<AudioClip> fail(const std::string& name, const std::string& why) {
  logLine("cannot read sound '" + name + "': " + why);
  return nullptr;
}

// One sample of the file's format as a value in [-1, 1].
double decodeSample(const uint8_t* p, const Format& f) {
  if (f.code == kFormatFloat) {
    if (f.bits == 32) {
      float v;
      std::memcpy(&v, p, 4);
      return v;
    }
    double v;
    std::memcpy(&v, p, 8);
    return v;
  }
  switch (f.bits) {
    case 8:
      return (static_cast<int>(p[0]) - 128) / 128.0;
    case 16:
      return static_cast<int16_t>(u16(p)) / 32768.0;
    case 24: {
      int32_t v = static_cast<int32_t>(static_cast<uint32_t>(p[0]) << 8 | static_cast<uint32_t>(p[1]) << 16 |
                                       static_cast<uint32_t>(p[2]) << 24);
      return v / 2147483648.0;
    }
    default:
      return static_cast<int32_t>(u32(p)) / 2147483648.0;
  }
}

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      samples_(std::move(samples)),
      serial_(gNextSerial++) {
  assert((channels_ == 1 || channels_ == 2) && "AudioClip: channels must be 1 or 2");
  assert(sampleRate_ >= 1000 && sampleRate_ <= 384000 && "AudioClip: sample rate out of range");
  assert(samples_.size() % static_cast<size_t>(channels_) == 0 && "AudioClip: samples must fill whole frames");
  const size_t blockFrames = std::max<size_t>(1, static_cast<size_t>(std::lround(sampleRate_ * kEnvelopeSeconds)));
  const size_t blockSamples = blockFrames * static_cast<size_t>(channels_);
  envelope_.reserve(samples_.size() / blockSamples + 1);
  for (size_t begin = 0; begin < samples_.size(); begin += blockSamples) {
    int most = 0;
    for (size_t i = begin; i < std::min(samples_.size(), begin + blockSamples); ++i)
      most = std::max(most, std::abs(static_cast<int>(samples_[i])));
    envelope_.push_back(static_cast<float>(most) / 32768.0f);
    peak_ = std::max(peak_, envelope_.back());
  }
}

AudioClip::~AudioClip() {
  if (Engine* engine = Engine::currentOrNull())
    if (auto* audio = engine->findService<AudioService>()) audio->releaseClip(serial_);
}

std::shared_ptr<AudioClip> AudioClip::loadWav(const std::filesystem::path& path) {
  std::string name = path.stem().string();
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail(name, "cannot open " + path.string());
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return fail(name, "read error in " + path.string());
  return parseWav(bytes, name);
}

std::shared_ptr<AudioClip> AudioClip::parseWav(std::span<const uint8_t> bytes, const std::string& name) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return fail(name, "not a RIFF/WAVE file");
  std::optional<Format> format;
  std::span<const uint8_t> data;
  bool haveData = false;
  size_t pos = 12;
  while (pos + 8 <= bytes.size()) {
    const uint8_t* chunk = bytes.data() + pos;
    uint32_t size = u32(chunk + 4);
    size_t bodyStart = pos + 8;
    size_t available = bytes.size() - bodyStart;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16 || size > available) return fail(name, "truncated format chunk");
      const uint8_t* b = chunk + 8;
      Format f;
      f.code = u16(b);
      f.channels = u16(b + 2);
      f.sampleRate = static_cast<int>(u32(b + 4));
      f.bits = u16(b + 14);
      if (f.code == kFormatExtensible) {
        if (size < 40) return fail(name, "truncated extensible format chunk");
        f.code = u16(b + 24);  // the first two bytes of the sub-format GUID are the format code
      }
      format = f;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // Writers that stream may leave the size unset or too large; keep what is there.
      data = bytes.subspan(bodyStart, std::min<size_t>(size, available));
      haveData = true;
      if (format) break;
    }
    if (size > available) break;
    pos = bodyStart + size + (size & 1);  // chunks are padded to an even length
  }
  if (!format) return fail(name, "no format chunk");
  if (!haveData) return fail(name, "no data chunk");
  const Format& f = *format;
  bool pcm = f.code == kFormatPcm && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
  bool flt = f.code == kFormatFloat && (f.bits == 32 || f.bits == 64);
  if (!pcm && !flt)
    return fail(name, "unsupported encoding (format " + std::to_string(f.code) + ", " + std::to_string(f.bits) +
                          " bits); use PCM or float");
  if (f.channels != 1 && f.channels != 2)
    return fail(name, std::to_string(f.channels) + " channels; only mono and stereo are supported");
  if (f.sampleRate < 1000 || f.sampleRate > 384000)
    return fail(name, "sample rate " + std::to_string(f.sampleRate) + " Hz out of range");

  size_t bytesPerSample = static_cast<size_t>(f.bits / 8);
  size_t frameBytes = bytesPerSample * static_cast<size_t>(f.channels);
  size_t frames = data.size() / frameBytes;
  std::vector<int16_t> samples(frames * static_cast<size_t>(f.channels));
  for (size_t i = 0; i < samples.size(); ++i) {
    const uint8_t* p = data.data() + i * bytesPerSample;
    samples[i] = f.code == kFormatPcm && f.bits == 16 ? static_cast<int16_t>(u16(p)) : clampToInt16(decodeSample(p, f));
  }
  return std::make_shared<AudioClip>(name, f.sampleRate, f.channels, std::move(samples));
}

}  // namespace tumble
