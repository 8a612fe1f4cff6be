/*
 * Writes its text to the label on its own object, if there is one.
 */
#include "game/ui/HCChangeLabel.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"

namespace tumble {

void HCChangeLabel::onEnable() {
  if (Label* label = object().getComponent<Label>()) label->setText(text);
}

}  // namespace tumble
