/*
 * Picks the Chinese or English text each frame and writes it to the Label on the same object only
 * when it differs from what is shown.
 */
#include "game/ui/LabelChange.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/ui/LocalizationManager.h"

namespace tumble {

void LabelChange::update() {
  Label* label = object().getComponent<Label>();
  if (!label) return;
  bool english = !textEnName.empty() && LocalizationManager::GetInstance().language != LocalizationManager::chinese;
  const std::string& text = english ? textEnName : textZhName;
  if (label->text() != text) label->setText(text);
}

}  // namespace tumble
