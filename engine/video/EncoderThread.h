#pragma once
// A ClipEncoder on a thread of its own: the caller hands it pictures and sound in order and goes
// on with its own work while they are encoded. At most a few pictures wait (their buffers are
// reused): a caller that is faster than the encoder waits for room, so memory stays bounded. The
// first failure stops the encoding; every later call returns it.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/video/ClipEncoder.h"

namespace tumble {

class EncoderThread {
 public:
  /// Pictures that may wait to be encoded.
  static constexpr size_t kQueuedFrames = 6;

  EncoderThread() = default;
  /// Stops the thread; a clip not finished is removed.
  ~EncoderThread();
  EncoderThread(const EncoderThread&) = delete;
  EncoderThread& operator=(const EncoderThread&) = delete;

  /// Opens the clip (on the caller's thread, so a refusal is known at once) and starts the thread.
  bool open(const std::filesystem::path& path, const ClipSettings& settings, std::string& why);
  /// Queues a copy of a picture (as ClipEncoder::addFrame); false with `why` once encoding failed.
  bool addFrame(const uint8_t* bgra, int stride, std::string& why);
  /// Queues a copy of the sound that follows (as ClipEncoder::addSound).
  bool addSound(const float* samples, size_t frames, std::string& why);
  /// Waits for everything queued and finishes the clip; false with `why`, the partial file removed.
  bool finish(std::string& why);

 private:
  struct Item {
    bool picture = false;
    std::vector<uint8_t> pixels;
    std::vector<float> sound;
  };
  void run();
  bool push(Item item, std::string& why);

  ClipEncoder encoder_;
  ClipSettings settings_;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Item> queue_;
  std::vector<std::vector<uint8_t>> spare_;  // picture buffers to reuse
  size_t queuedPictures_ = 0;
  bool closing_ = false, failed_ = false;
  std::string failure_;
};

}  // namespace tumble
