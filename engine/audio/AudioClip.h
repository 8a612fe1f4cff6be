#pragma once
// A sound in memory: 16-bit PCM frames at a sample rate, mono or stereo. Clips hold no library
// handle; the audio service uploads a clip to the device the first time it is played and releases
// that copy when the clip is deleted, so clips may outlive the device (resources are freed last).
// A clip opened from a file (`openWav`) has its header read at once and its samples read and
// decoded the first time they, the envelope or the peak are asked for: headless play, with no
// sound device, decodes only what it plays.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace tumble {

class AudioClip {
 public:
  /// A clip of interleaved `samples` (`channels` of 1 or 2, `sampleRate` in Hz); asserts on a
  /// channel count or rate out of range.
  AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  /// Reads a RIFF/WAVE file: PCM of 8, 16, 24 or 32 bits, or 32/64-bit float, mono or stereo
  /// (plain or extensible header). Named after the file's stem. A broken or unsupported file gives
  /// null and one log line that names the file and what is wrong.
  static std::shared_ptr<AudioClip> loadWav(const std::filesystem::path& path);
  /// The same from bytes in memory; `name` is used in the clip and in the message.
  static std::shared_ptr<AudioClip> parseWav(std::span<const uint8_t> bytes, const std::string& name);
  /// The same as `loadWav`, reading only the file's header now (a broken or unsupported header
  /// gives null and the same log line); the samples are read when first needed. Should the file
  /// no longer read then, the clip is silence of its length and one log line says why.
  static std::shared_ptr<AudioClip> openWav(const std::filesystem::path& path);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  /// Sample frames (one sample per channel each).
  size_t frames() const { return frames_; }
  /// Seconds at pitch 1.
  double length() const { return static_cast<double>(frames()) / sampleRate_; }
  const std::vector<int16_t>& samples() const {
    decode();
    return samples_;
  }
  /// Unique per process, never reused: the key of the device copy.
  uint64_t serial() const { return serial_; }

  /// Clip seconds (at pitch 1) of one block of the peak envelope.
  static constexpr double kEnvelopeSeconds = 0.01;
  /// The largest magnitude (full scale 1) of each block of `kEnvelopeSeconds`, over both channels:
  /// what the mixer predicts a voice's peaks from.
  const std::vector<float>& envelope() const {
    decode();
    return envelope_;
  }
  /// The largest magnitude of the whole clip, full scale 1.
  float peak() const {
    decode();
    return peak_;
  }

 private:
  struct FileSamples;
  AudioClip(std::string name, int sampleRate, int channels, size_t frames, std::unique_ptr<FileSamples> file);
  /// Reads and decodes a clip opened from a file, once; then works out the envelope.
  void decode() const;
  void measure() const;

  std::string name_;
  int sampleRate_;
  int channels_;
  size_t frames_;
  uint64_t serial_;
  std::unique_ptr<FileSamples> file_;
  mutable std::once_flag decoded_;
  mutable std::vector<int16_t> samples_;
  mutable std::vector<float> envelope_;
  mutable float peak_ = 0;
};

}  // namespace tumble
