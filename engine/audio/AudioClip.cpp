/*
 * Turns RIFF/WAVE data into 16-bit samples, a peak envelope and an overall peak. Both ways in
 * share scan, which finds the format and the sample bytes through a read callback: parseWav hands
 * it memory and decodes at once, while openWav hands it a file stream and keeps only the place of
 * the samples. For such a clip, decode later reads that place, once, and then runs measure. A clip
 * built from samples is measured in its constructor, so decode has nothing left to do for it.
 */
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

// WAVE numbers are little-endian; building them byte by byte works at any alignment and on any
// host. The bytes 44 AC 00 00 (hex) give 44100.
uint16_t u16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t u32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

// Scales by 32767 and rounds half away from zero: 0.5 becomes 16383.5 and then 16384, and -1
// becomes -32767. NaN fails both range checks and has no defined integer conversion, so it is
// turned into silence first.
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
      // Float samples may lie beyond full scale; they pass through here unchanged and clampToInt16
      // limits them.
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
      // 8-bit PCM is unsigned with silence at 128, so 0 gives -1 and 255 gives 127/128.
      return (static_cast<int>(p[0]) - 128) / 128.0;
    case 16:
      return static_cast<int16_t>(u16(p)) / 32768.0;
    case 24: {
      // The three bytes go into the top of the word so that their sign bit lands in bit 31. The
      // bytes 00 00 80 (hex) become the lowest int32, which is -1 after the division.
      int32_t v = static_cast<int32_t>(static_cast<uint32_t>(p[0]) << 8 | static_cast<uint32_t>(p[1]) << 16 |
                                       static_cast<uint32_t>(p[2]) << 24);
      return v / 2147483648.0;
    }
    default:
      return static_cast<int32_t>(u32(p)) / 2147483648.0;
  }
}


struct Layout {
  Format format;
  size_t dataOffset = 0;
  size_t dataBytes = 0;
};

/// The format and the place of the samples of a RIFF/WAVE file of `size` bytes, read through
/// `read(at, n, out)`; none, with `why`, for a broken or unsupported file.
template <class Read>
std::optional<Layout> scan(size_t size, Read&& read, std::string& why) {
  uint8_t head[12];
  if (size < 12 || !read(0, 12, head) || std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0) {
    why = "not a RIFF/WAVE file";
    return std::nullopt;
  }
  std::optional<Format> format;
  Layout layout;
  bool haveData = false;
  size_t pos = 12;
  // Walks the chunks, each an 8-byte header and a body, skipping unknown ones. Leaving the loop
  // early is not yet an error: the checks after it decide whether enough was found.
  while (pos + 8 <= size) {
    uint8_t chunk[8];
    if (!read(pos, 8, chunk)) break;
    uint32_t chunkSize = u32(chunk + 4);
    size_t bodyStart = pos + 8;
    size_t available = size - bodyStart;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      uint8_t b[40];
      // At most 40 bytes are copied, the size of b, however long the chunk claims to be. A plain
      // 16-byte chunk fills only the start of b, which is why the extensible case checks for 40
      // before it reads offset 24.
      if (chunkSize < 16 || chunkSize > available || !read(bodyStart, std::min<size_t>(chunkSize, 40), b)) {
        why = "truncated format chunk";
        return std::nullopt;
      }
      Format f;
      f.code = u16(b);
      f.channels = u16(b + 2);
      f.sampleRate = static_cast<int>(u32(b + 4));
      f.bits = u16(b + 14);
      if (f.code == kFormatExtensible) {
        if (chunkSize < 40) {
          why = "truncated extensible format chunk";
          return std::nullopt;
        }
        f.code = u16(b + 24);  // the first two bytes of the sub-format GUID are the format code
      }
      format = f;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // Writers that stream may leave the size unset or too large; keep what is there.
      layout.dataOffset = bodyStart;
      // A chunk that claims 5000 bytes with 1000 left in the file yields 1000, so a cut-off
      // recording still plays as far as it goes.
      layout.dataBytes = std::min<size_t>(chunkSize, available);
      haveData = true;
      // If the data came before the format, the walk goes on to look for the format.
      if (format) break;
    }
    if (chunkSize > available) break;
    pos = bodyStart + chunkSize + (chunkSize & 1);  // chunks are padded to an even length
  }
  if (!format) {
    why = "no format chunk";
    return std::nullopt;
  }
  if (!haveData) {
    why = "no data chunk";
    return std::nullopt;
  }
  const Format& f = *format;
  // Later code relies on these checks: decodeSample takes any PCM width other than 8, 16 or 24 as
  // 32 bits, and the frame count divides by bits / 8 times the channels, which must not be zero.
  bool pcm = f.code == kFormatPcm && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
  bool flt = f.code == kFormatFloat && (f.bits == 32 || f.bits == 64);
  if (!pcm && !flt) {
    why = "unsupported encoding (format " + std::to_string(f.code) + ", " + std::to_string(f.bits) +
          " bits); use PCM or float";
    return std::nullopt;
  }
  if (f.channels != 1 && f.channels != 2) {
    why = std::to_string(f.channels) + " channels; only mono and stereo are supported";
    return std::nullopt;
  }
  // A stored rate too large for int turns negative in the cast above and is rejected here as well.
  if (f.sampleRate < 1000 || f.sampleRate > 384000) {
    why = "sample rate " + std::to_string(f.sampleRate) + " Hz out of range";
    return std::nullopt;
  }
  layout.format = f;
  return layout;
}

std::vector<int16_t> decodeData(std::span<const uint8_t> data, const Format& f) {
  size_t bytesPerSample = static_cast<size_t>(f.bits / 8);
  size_t frameBytes = bytesPerSample * static_cast<size_t>(f.channels);
  // Trailing bytes that do not fill a frame are dropped: 1003 bytes of 16-bit stereo make 250
  // frames, and 3 bytes are left over.
  size_t frames = data.size() / frameBytes;
  std::vector<int16_t> samples(frames * static_cast<size_t>(f.channels));
  for (size_t i = 0; i < samples.size(); ++i) {
    const uint8_t* p = data.data() + i * bytesPerSample;
    // 16-bit PCM is copied exactly. Going through decodeSample and clampToInt16 would divide by
    // 32768 and multiply by 32767, turning 32767 into 32766.
    samples[i] = f.code == kFormatPcm && f.bits == 16 ? static_cast<int16_t>(u16(p)) : clampToInt16(decodeSample(p, f));
  }
  return samples;
}

bool readAll(std::ifstream& in, std::vector<uint8_t>& out) {
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  if (size < 0) return false;
  in.seekg(0);
  out.resize(static_cast<size_t>(size));
  in.read(reinterpret_cast<char*>(out.data()), size);
  return !in.bad() && in.gcount() == size;
}

}  // namespace

// frames_ is declared before samples_, so it reads the vector's size before the vector is moved
// away. The max avoids a division by zero before the assert on the channels is reached.
AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      frames_(samples.size() / static_cast<size_t>(std::max(channels, 1))),
      serial_(gNextSerial++),
      samples_(std::move(samples)) {
  assert((channels_ == 1 || channels_ == 2) && "AudioClip: channels must be 1 or 2");
  assert(sampleRate_ >= 1000 && sampleRate_ <= 384000 && "AudioClip: sample rate out of range");
  assert(samples_.size() % static_cast<size_t>(channels_) == 0 && "AudioClip: samples must fill whole frames");
  // Using up the once flag here keeps decode from ever following file_, which is null for a clip
  // made from samples.
  std::call_once(decoded_, [this] { measure(); });
}

AudioClip::AudioClip(std::string name, int sampleRate, int channels, size_t frames, std::unique_ptr<FileSamples> file)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      frames_(frames),
      serial_(gNextSerial++),
      file_(std::move(file)) {}

// Needs samples_ filled, and runs once per clip because it appends to envelope_. At 44100 Hz a
// block is 441 frames, or 882 samples in stereo; the last block may be shorter. Samples are
// widened to int before abs, since 32768 does not fit in int16_t.
void AudioClip::measure() const {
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

// Drops the device copy kept under this serial. With no engine or no audio service left there is
// nothing to tell, so a clip can be destroyed after both.
AudioClip::~AudioClip() {
  if (Engine* engine = Engine::currentOrNull())
    if (auto* audio = engine->findService<AudioService>()) audio->releaseClip(serial_);
}

std::shared_ptr<AudioClip> AudioClip::loadWav(const std::filesystem::path& path) {
  std::string name = path.stem().string();
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail(name, "cannot open " + path.string());
  std::vector<uint8_t> bytes;
  if (!readAll(in, bytes)) return fail(name, "read error in " + path.string());
  return parseWav(bytes, name);
}

std::shared_ptr<AudioClip> AudioClip::parseWav(std::span<const uint8_t> bytes, const std::string& name) {
  auto read = [bytes](size_t at, size_t n, uint8_t* out) {
    // Comparing n with the bytes that remain avoids an overflow in at + n, and the first test
    // keeps the subtraction from wrapping.
    if (at > bytes.size() || n > bytes.size() - at) return false;
    std::memcpy(out, bytes.data() + at, n);
    return true;
  };
  std::string why;
  std::optional<Layout> layout = scan(bytes.size(), read, why);
  if (!layout) return fail(name, why);
  std::vector<int16_t> samples = decodeData(bytes.subspan(layout->dataOffset, layout->dataBytes), layout->format);
  return std::make_shared<AudioClip>(name, layout->format.sampleRate, layout->format.channels, std::move(samples));
}

struct AudioClip::FileSamples {
  std::filesystem::path path;
  Format format;
  size_t dataOffset;
  size_t dataBytes;
};

std::shared_ptr<AudioClip> AudioClip::openWav(const std::filesystem::path& path) {
  std::string name = path.stem().string();
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail(name, "cannot open " + path.string());
  std::error_code ec;
  uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) return fail(name, "read error in " + path.string());
  auto read = [&in](size_t at, size_t n, uint8_t* out) {
    // A short read leaves the stream in a failed state, in which the next seek would fail too.
    in.clear();
    in.seekg(static_cast<std::streamoff>(at));
    in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(n));
    return static_cast<size_t>(in.gcount()) == n;
  };
  std::string why;
  std::optional<Layout> layout = scan(static_cast<size_t>(size), read, why);
  if (!layout) return fail(name, why);
  const Format& f = layout->format;
  // The length is fixed here, before any sample is read, so this must round down just as
  // decodeData does.
  size_t frames = layout->dataBytes / (static_cast<size_t>(f.bits / 8) * static_cast<size_t>(f.channels));
  auto file = std::make_unique<FileSamples>(FileSamples{path, f, layout->dataOffset, layout->dataBytes});
  return std::shared_ptr<AudioClip>(new AudioClip(name, f.sampleRate, f.channels, frames, std::move(file)));
}

void AudioClip::decode() const {
  // Concurrent first callers wait until the samples, envelope and peak are complete; later calls
  // return at once. The members are mutable so that const getters can fill them.
  std::call_once(decoded_, [this] {
    const FileSamples& f = *file_;
    std::ifstream in(f.path, std::ios::binary);
    std::vector<uint8_t> bytes(f.dataBytes);
    in.seekg(static_cast<std::streamoff>(f.dataOffset));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!in || static_cast<size_t>(in.gcount()) != bytes.size()) {
      logLine("cannot read sound '" + name_ + "': " + f.path.string() + " no longer reads; it plays as silence");
      // Zeros for the promised length keep frames() and length() true, and measure then gives a
      // flat envelope.
      samples_.assign(frames_ * static_cast<size_t>(channels_), 0);
    } else {
      samples_ = decodeData(bytes, f.format);
    }
    measure();
  });
}

}  // namespace tumble
