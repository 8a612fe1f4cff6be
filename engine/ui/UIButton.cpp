/*
 * Gives a button its collider and tints its graphic by state.
 */
#include "engine/ui/UIButton.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/Widget.h"

namespace tumble {

void UIButton::awake() {
  if (!getComponent<UICollider>()) object().addComponent<UICollider>();
  if (!targetGraphic) targetGraphic = getComponent<Widget>();
  if (Widget* w = targetGraphic.get()) baseColor_ = w->color;
  woke_ = true;
}

// Tints start from the colour saved in awake, so they don't compound from frame to frame; before
// then nothing is written.
void UIButton::lateUpdate() {
  if (Widget* w = targetGraphic.get(); w && woke_)
    w->color = baseColor_ * (!interactable ? disabledColor : pressed_ ? pressedColor : normalColor);
}

}  // namespace tumble
