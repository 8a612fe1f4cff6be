/*
 * Opens an OpenAL Soft output or loopback device, makes a context current on it and undoes both on
 * destruction. A step that fails leaves a null pointer, which ok() reports. The context has to go
 * before its device, because alcCloseDevice refuses a device that still has contexts.
 */
#include "engine/audio/AlDevice.h"

#include <AL/alext.h>

#include "engine/audio/QuietSoundLibraries.h"

namespace tumble {

namespace {
ALCdevice* openQuietly(const std::string& name) {
  quietSoundLibraries();
  return alcOpenDevice(name.empty() ? nullptr : name.c_str());
}

ALCdevice* openLoopback() {
  quietSoundLibraries();
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  return open ? open(nullptr) : nullptr;
}
}  // namespace

AlDevice::AlDevice(const std::string& name) : device_(openQuietly(name)) {}

// device_ is declared before loopback_, so it is already set here; after a failed open
// isLoopback() is false and render does nothing.
AlDevice::AlDevice(Loopback) : device_(openLoopback()), loopback_(device_ != nullptr) {}

AlDevice::~AlDevice() {
  if (device_) alcCloseDevice(device_);
}

std::string AlDevice::name() const {
  if (!device_) return {};
  const ALCchar* n = alcGetString(device_, ALC_DEVICE_SPECIFIER);
  return n ? n : "";
}

void AlDevice::render(void* out, int frames) const {
  if (!loopback_ || frames <= 0) return;
  static const auto renderSamples =
      reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(device_, "alcRenderSamplesSOFT"));
  if (renderSamples) renderSamples(device_, out, frames);
}

AlContext::AlContext(const AlDevice& device, std::vector<ALCint> attributes) {
  if (!device.ok()) return;
  // ALC reads the attribute pairs up to a zero, so an empty list becomes just the terminator.
  attributes.push_back(0);
  context_ = alcCreateContext(device.get(), attributes.data());
  if (context_ && !alcMakeContextCurrent(context_)) {
    alcDestroyContext(context_);
    context_ = nullptr;
  }
}

AlContext::~AlContext() {
  if (!context_) return;
  // A context must not be destroyed while it is current.
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
}

}  // namespace tumble
