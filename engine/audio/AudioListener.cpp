/*
 * Forwards volume and view to the AudioService of the current engine, which stores and checks
 * both, so nothing is kept here between calls.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioService.h"
#include "engine/core/Engine.h"

namespace tumble {

float AudioListener::volume() { return Engine::current().service<AudioService>().listenerVolume(); }

void AudioListener::setVolume(float volume) { Engine::current().service<AudioService>().setListenerVolume(volume); }

void AudioListener::setView(float centreX, float halfWidth) {
  Engine::current().service<AudioService>().setListenerView(centreX, halfWidth);
}

}  // namespace tumble
