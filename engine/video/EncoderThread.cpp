/*
 * Runs a ClipEncoder on a worker thread fed by a queue. The caller copies pictures and sound into
 * items, `push` queues them, and `run` encodes them in order and gives picture buffers back for
 * reuse. The mutex guards the queue, the spare buffers and the flags, but not the encoder: the
 * caller uses that in `open` before the thread starts and in `finish` after it has been joined,
 * the worker in between.
 */
#include "engine/video/EncoderThread.h"

#include <cstring>

namespace tumble {

EncoderThread::~EncoderThread() {
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
    // Dropping the queue means the wait is for the item in hand at most, whereas `finish` lets the
    // queue run empty. The join must come before the members the worker uses are destroyed.
    queue_.clear();
    queuedPictures_ = 0;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

bool EncoderThread::open(const std::filesystem::path& path, const ClipSettings& settings, std::string& why) {
  if (!encoder_.open(path, settings, why)) return false;
  settings_ = settings;
  thread_ = std::thread([this] { run(); });
  return true;
}

bool EncoderThread::push(Item item, std::string& why) {
  std::unique_lock lock(mutex_);
  // Only pictures wait for room; sound is queued at once. A picture counts until it is encoded, so
  // with one in work and five queued the next one waits. A failure also ends the wait, as no room
  // would ever come.
  changed_.wait(lock, [&] { return failed_ || !item.picture || queuedPictures_ < kQueuedFrames; });
  if (failed_) {
    why = failure_;
    return false;
  }
  if (item.picture) ++queuedPictures_;
  queue_.push_back(std::move(item));
  lock.unlock();
  changed_.notify_all();
  return true;
}

bool EncoderThread::addFrame(const uint8_t* bgra, int stride, std::string& why) {
  if (!thread_.joinable()) {
    why = "the clip is not open";
    return false;
  }
  const size_t row = static_cast<size_t>(settings_.width) * 4;
  Item item;
  item.picture = true;
  {
    // The lock covers only taking a buffer; the large copy below runs without it, so the worker is
    // not held up.
    std::lock_guard lock(mutex_);
    if (!spare_.empty()) {
      item.pixels = std::move(spare_.back());
      spare_.pop_back();
    }
  }
  item.pixels.resize(row * static_cast<size_t>(settings_.height));
  for (int y = 0; y < settings_.height; ++y)
    std::memcpy(item.pixels.data() + row * static_cast<size_t>(y), bgra + static_cast<size_t>(stride) * y, row);
  return push(std::move(item), why);
}

bool EncoderThread::addSound(const float* samples, size_t frames, std::string& why) {
  if (!thread_.joinable()) {
    why = "the clip is not open";
    return false;
  }
  Item item;
  item.sound.assign(samples, samples + 2 * frames);
  return push(std::move(item), why);
}

void EncoderThread::run() {
  for (;;) {
    Item item;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [&] { return closing_ || !queue_.empty(); });
      // Reached with an empty queue only when closing; items still queued at that point are
      // encoded first.
      if (queue_.empty()) return;
      item = std::move(queue_.front());
      queue_.pop_front();
    }
    std::string why;
    // Encoded without the lock, so the caller can go on queueing. Rows were packed on copying, so
    // the stride is width * 4, 5120 bytes for 1280 pixels.
    bool ok = item.picture ? encoder_.addFrame(item.pixels.data(), settings_.width * 4, why)
                           : encoder_.addSound(item.sound.data(), item.sound.size() / 2, why);
    {
      std::lock_guard lock(mutex_);
      if (item.picture) {
        --queuedPictures_;
        spare_.push_back(std::move(item.pixels));
      }
      if (!ok && !failed_) {
        failed_ = true;
        failure_ = why;
        queue_.clear();
        queuedPictures_ = 0;
      }
    }
    changed_.notify_all();
    // The ended thread stays joinable, so later calls still reach `push` or `finish` and get the
    // stored failure.
    if (!ok) return;
  }
}

bool EncoderThread::finish(std::string& why) {
  if (!thread_.joinable()) {
    why = "the clip is not open";
    return false;
  }
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
  }
  changed_.notify_all();
  thread_.join();
  // Read without the lock, since the join has ended the only other thread that sets it.
  if (failed_) {
    why = failure_;
    return false;
  }
  return encoder_.finish(why);
}

}  // namespace tumble
