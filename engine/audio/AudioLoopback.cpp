// The loopback side of the audio service (ALC_SOFT_loopback): a device that mixes only when it is
// asked for samples, so that a run's sound can be rendered offline beside its pictures.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AlDevice.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/QuietSoundLibraries.h"
#include "engine/core/Log.h"

namespace tumble {

namespace {

// The extension and its open function are looked up with a null device, because no device exists
// yet at this point. A null result means the extension, its entry point or the device itself is
// not available.
ALCdevice* openLoopback() {
  quietSoundLibraries();
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  return open ? open(nullptr) : nullptr;
}

// Key and value pairs without the closing 0, which the AlContext constructor appends.
std::vector<ALCint> loopbackAttributes(const AudioService::Loopback& l) {
  return {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
          ALC_FREQUENCY,            l.sampleRate,    ALC_HRTF_SOFT,        ALC_FALSE,
          ALC_OUTPUT_LIMITER_SOFT,  l.limiter ? ALC_TRUE : ALC_FALSE};
}

// The answer is false without a device or when the query function cannot be found, so the caller
// has one test for every reason not to make a context.
bool formatSupported(const AlDevice& device, int rate) {
  if (!device.ok()) return false;
  auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
      alcGetProcAddress(device.get(), "alcIsRenderFormatSupportedSOFT"));
  return supported && supported(device.get(), rate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT);
}

}  // namespace

AlDevice::AlDevice(Loopback) : device_(openLoopback()), loopback_(device_ != nullptr) {}

// `out` must have room for two floats per frame. When nothing can be rendered it is left as it
// was.
void AlDevice::render(void* out, int frames) const {
  if (!loopback_ || frames <= 0) return;
  auto renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(device_, "alcRenderSamplesSOFT"));
  if (renderSamples) renderSamples(device_, out, frames);
}

// The list is taken by value so that its terminator can be added here. Calls such as alListenerf
// act on the current context, so one that cannot be made current is destroyed and context_ stays
// null.
AlContext::AlContext(const AlDevice& device, std::vector<ALCint> attributes) {
  if (!device.ok()) return;
  attributes.push_back(0);
  context_ = alcCreateContext(device.get(), attributes.data());
  if (context_ && !alcMakeContextCurrent(context_)) {
    alcDestroyContext(context_);
    context_ = nullptr;
  }
}

AudioService::AudioService(Loopback loopback)
    : device_(AlDevice::Loopback{}),
      context_(formatSupported(device_, loopback.sampleRate) ? AlContext(device_, loopbackAttributes(loopback))
                                                             : AlContext(AlDevice())),
      renderRate_(loopback.sampleRate) {
  if (!device_.ok())
    logLine("audio: this OpenAL has no loopback device; the sound is silent");
  else if (!context_.ok())
    logLine("audio: cannot render stereo at " + std::to_string(loopback.sampleRate) +
            " samples a second; the sound is silent");
  if (hasDevice()) alListenerf(AL_GAIN, listenerVolume_);
}

std::vector<float> AudioService::render(size_t frames) {
  if (!device_.isLoopback() || !hasDevice()) return {};
  std::vector<float> out(frames * 2);
  device_.render(out.data(), static_cast<int>(frames));
  renderedFrames_ += frames;
  return out;
}

// Rounding the running total, not each step, keeps the error from growing: at 48000 Hz, steps of
// 1/144 s reach totals of 333, 667 and 1000 frames, so the calls render 333, 334 and 333.
std::vector<float> AudioService::renderFor(double seconds) {
  if (!device_.isLoopback() || !hasDevice() || !(seconds > 0)) return {};
  renderedSeconds_ += seconds;
  auto target = static_cast<uint64_t>(std::llround(renderedSeconds_ * renderRate_));
  return render(target > renderedFrames_ ? target - renderedFrames_ : 0);
}

}  // namespace tumble
