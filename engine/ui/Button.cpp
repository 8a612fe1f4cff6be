/*
 * Keeps a button's look in step with its state. Pointer presses and collider changes made through
 * the button refresh the tint and sprite at once; the late update repeats this, so fields changed
 * directly show as well.
 */
#include "engine/ui/Button.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/Widget.h"

namespace tumble {

UICollider& Button::collider() {
  if (auto* c = getComponent<UICollider>()) return *c;
  return object().addComponent<UICollider>();
}

void Button::awake() {
  collider();
  if (!target) target = getComponent<Widget>();
  if (Widget* w = target.get()) baseColor_ = w->color;
  // Until this is set applyLook does nothing: baseColor_ would still be white, and the tint would
  // overwrite the widget's own colour.
  woke_ = true;
  applyLook();
}

bool Button::isEnabled() const {
  auto* c = getComponent<UICollider>();
  return c && c->enabled() && isActiveAndEnabled();
}

void Button::setColliderEnabled(bool on) {
  collider().setEnabled(on);
  applyLook();
}

void Button::onUIPress(bool down, const UIPointer&) {
  pressed_ = down;
  applyLook();
}

void Button::onUIClick(const UIPointer&) {
  if (isEnabled() && interactable) onClick.raise();
}

void Button::lateUpdate() { applyLook(); }

void Button::applyLook() {
  Widget* w = target.get();
  if (!w || !woke_) return;
  bool enabled = isEnabled() && interactable;
  // Multiplied from the saved base, not the present colour, so repeated calls do not darken it
  // further.
  w->color = baseColor_ * (!enabled ? disabledColor : pressed_ ? pressedColor : normalColor);
  applySprite(enabled);
}

void Button::applySprite(bool enabled) {
  auto* s = dynamic_cast<UISprite*>(target.get());
  if (!s) return;
  const std::string& look = !enabled ? disabledSprite : pressed_ ? pressedSprite : std::string();
  if (!look.empty()) {
    // Saved on the first swap only: going from pressed straight to disabled would otherwise record
    // the pressed sprite as the one to restore.
    if (!swapped_) swappedAway_ = s->spriteName();
    swapped_ = true;
    if (look != s->spriteName()) s->setSprite(look);
    return;
  }
  const std::string& normal = !normalSprite.empty() ? normalSprite : swapped_ ? swappedAway_ : std::string();
  swapped_ = false;
  if (!normal.empty() && normal != s->spriteName()) s->setSprite(normal);
}

}  // namespace tumble
