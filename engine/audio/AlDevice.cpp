/*
 * Opens an OpenAL device and makes a context on it current, leaving a null handle on failure that
 * the destructors and name() check for.
 */
#include "engine/audio/AlDevice.h"

#include "engine/audio/QuietSoundLibraries.h"

#include <AL/alc.h>

namespace tumble {

namespace {
ALCdevice* openQuietly(const std::string& name) {
  quietSoundLibraries();
  return alcOpenDevice(name.empty() ? nullptr : name.c_str());
}
}  // namespace

AlDevice::AlDevice(const std::string& name) : device_(openQuietly(name)) {}

AlDevice::~AlDevice() {
  if (device_) alcCloseDevice(device_);
}

std::string AlDevice::name() const {
  if (!device_) return {};
  const ALCchar* n = alcGetString(device_, ALC_DEVICE_SPECIFIER);
  return n ? n : "";
}

AlContext::AlContext(const AlDevice& device) {
  if (!device.ok()) return;
  context_ = alcCreateContext(device.get(), nullptr);
  // A context that cannot be made current is dropped, so ok() also means that it became current.
  if (context_ && !alcMakeContextCurrent(context_)) {
    alcDestroyContext(context_);
    context_ = nullptr;
  }
}

AlContext::~AlContext() {
  if (!context_) return;
  // OpenAL does not allow the current context to be destroyed, so it is released first.
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
}

}  // namespace tumble
