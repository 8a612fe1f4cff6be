/*
 * Polls the stored music setting on each update and applies it to the listener's volume and the
 * switch's looks, so setMusic only has to store a number.
 */
#include "game/ui/MusicManager.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/SceneObject.h"
#include "game/data/PlayerPersistentData.h"

namespace tumble {

void MusicManager::awake() {
  // With nothing stored yet, music starts switched on.
  if (!PlayerPersistentData::hasMusic()) PlayerPersistentData::music(1);
}

void MusicManager::update() {
  int music = PlayerPersistentData::music();
  if (music != 0 && music != 1) return;
  AudioListener::setVolume(music == 1 ? 1.0f : 0.0f);
  if (music_on) music_on->setActive(music == 1);
  if (music_off) music_off->setActive(music == 0);
}

void MusicManager::setMusic(int num) { PlayerPersistentData::music(num); }

}  // namespace tumble
