#pragma once
// Owners of the OpenAL Soft device and context: open on construction, closed on destruction,
// neither copyable nor movable (the context is current for the whole life of the audio service).
#include <AL/alc.h>

#include <string>
#include <vector>

namespace tumble {

class AlDevice {
 public:
  /// Opens `name`, or the default output when empty; `ok()` tells whether it opened.
  explicit AlDevice(const std::string& name);
  struct Loopback {};
  /// Opens a loopback device (ALC_SOFT_loopback): the library mixes only when asked to render.
  explicit AlDevice(Loopback);
  /// No device at all: `ok()` is false.
  AlDevice() = default;
  ~AlDevice();
  AlDevice(const AlDevice&) = delete;
  AlDevice& operator=(const AlDevice&) = delete;

  bool ok() const { return device_ != nullptr; }
  bool isLoopback() const { return loopback_; }
  ALCdevice* get() const { return device_; }
  /// The name the library gives the opened device ("No Output" for the null backend).
  std::string name() const;
  /// Mixes the next `frames` sample frames of a loopback device into `out` (its format's
  /// samples, interleaved); nothing on another device.
  void render(void* out, int frames) const;

 private:
  ALCdevice* device_ = nullptr;
  bool loopback_ = false;
};

class AlContext {
 public:
  /// Creates a context on `device` (which must be open and outlive it) with the ALC attributes
  /// `attributes` (pairs, no terminating zero) and makes it current.
  explicit AlContext(const AlDevice& device, std::vector<ALCint> attributes = {});
  ~AlContext();
  AlContext(const AlContext&) = delete;
  AlContext& operator=(const AlContext&) = delete;

  bool ok() const { return context_ != nullptr; }

 private:
  ALCcontext* context_ = nullptr;
};

}  // namespace tumble
