/*
 * Compares the language last applied with the manager's each frame and sets the sprite only when
 * they differ.
 */
#include "game/ui/LocalizationImage.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UIImage.h"
#include "game/ui/LocalizationManager.h"

namespace tumble {

void LocalizationImage::start() { apply(); }

void LocalizationImage::update() {
  if (LocalizationManager::GetInstance().language != key) apply();
}

void LocalizationImage::apply() {
  // Recorded before the image lookup, so an object without an image doesn't repeat the lookup
  // every frame.
  key = LocalizationManager::GetInstance().language;
  UIImage* image = object().getComponent<UIImage>();
  if (!image) return;
  if (key == LocalizationManager::chinese)
    image->setSprite(zh);
  else if (key == LocalizationManager::english)
    image->setSprite(en);
}

}  // namespace tumble
