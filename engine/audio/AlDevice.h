#pragma once
// Owners of the OpenAL Soft device and context: open on construction, closed on destruction,
// neither copyable nor movable (the context is current for the whole life of the audio service).
#include <AL/alc.h>

#include <string>

namespace tumble {

class AlDevice {
 public:
  /// Opens `name`, or the default output when empty; `ok()` tells whether it opened.
  explicit AlDevice(const std::string& name);
  /// No device at all: `ok()` is false.
  AlDevice() = default;
  ~AlDevice();
  AlDevice(const AlDevice&) = delete;
  AlDevice& operator=(const AlDevice&) = delete;

  bool ok() const { return device_ != nullptr; }
  ALCdevice* get() const { return device_; }
  /// The name the library gives the opened device ("No Output" for the null backend).
  std::string name() const;

 private:
  ALCdevice* device_ = nullptr;
};

class AlContext {
 public:
  /// Creates a context on `device` (which must be open and outlive it) and makes it current.
  explicit AlContext(const AlDevice& device);
  ~AlContext();
  AlContext(const AlContext&) = delete;
  AlContext& operator=(const AlContext&) = delete;

  bool ok() const { return context_ != nullptr; }

 private:
  ALCcontext* context_ = nullptr;
};

}  // namespace tumble
