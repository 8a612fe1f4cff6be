#pragma once
// Encodes a video clip over FFmpeg's libraries: pictures and the sound beside them into a file
// that every player opens. The file name chooses the format: ".mp4" is H.264 (libx264, yuv420p)
// with AAC sound, ".webm" is VP9 (libvpx) with Opus sound. The file is written through
// OutputFileWriter: a regular file or a free name gets the clip only once it is whole, and a clip
// that fails (a full disk) leaves no partial file; a device or a FIFO that is read is written in
// place, as a stream (a fragmented MP4).
//
// Pictures are shown for 1/fps s each; the sound is stereo float samples that follow one another.
// One thread at a time (EncoderThread runs one on a thread of its own).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tumble {

enum class ClipFormat { Mp4, WebM };
/// The format a clip's file name asks for by its extension (".mp4" or ".webm", either case); none
/// for any other name.
std::optional<ClipFormat> clipFormatOf(const std::filesystem::path& path);

struct ClipSettings {
  /// Picture size in pixels: even, 16 to 16384.
  int width = 1280, height = 720;
  /// Pictures per second, 1 to 240.
  int fps = 60;
  /// Sample rate of the stereo sound (48000 for a WebM clip); 0 for a clip without sound.
  int sampleRate = 48000;
  /// Video bits per second; 0 picks `sharingBitrate`.
  int64_t videoBitrate = 0;
};

/// FFmpeg's own error lines since the last call (its libraries print nothing to the terminal): for
/// the log, read on the caller's thread. At most the last 20 are kept.
std::vector<std::string> takeLibraryMessages();

/// A video bitrate fit for sharing a clip of this size and frame rate (bits per second): about
/// 4.4 Mbit/s at 1280x720 and 60 frames a second, fewer for fewer pixels.
int64_t sharingBitrate(int width, int height, int fps);

class ClipEncoder {
 public:
  ClipEncoder();
  /// A clip not finished is removed.
  ~ClipEncoder();
  ClipEncoder(const ClipEncoder&) = delete;
  ClipEncoder& operator=(const ClipEncoder&) = delete;

  /// Opens `path` and sets up the encoders; false with `why` (the name, the target, the library).
  bool open(const std::filesystem::path& path, const ClipSettings& settings, std::string& why);
  /// The next picture: width x height pixels as SDL's ARGB8888 lays them out in memory (bytes B,
  /// G, R, A), rows `stride` bytes apart.
  bool addFrame(const uint8_t* bgra, int stride, std::string& why);
  /// The sound that follows: `frames` stereo frames, left and right interleaved, full scale 1.
  /// Ignored for a clip without sound.
  bool addSound(const float* samples, size_t frames, std::string& why);
  /// Ends both streams, writes the end of the file and puts it under its name; false with `why`,
  /// the partial file removed. Nothing may be added afterwards.
  bool finish(std::string& why);

  /// Pictures given so far, and the seconds they fill.
  int64_t frames() const;
  double seconds() const;

 private:
  struct State;
  std::unique_ptr<State> s_;
};

}  // namespace tumble
