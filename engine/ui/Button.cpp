/*
 * Turns pointer events and the collider's state into click events and a look for the target
 * widget. State changes go through applyLook, which lateUpdate also runs each frame to catch a
 * collider switched elsewhere.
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
  // Must be read before applyLook overwrites the widget's colour with a tinted one.
  if (Widget* w = target.get()) baseColor_ = w->color;
  if (auto* s = dynamic_cast<UISprite*>(target.get()); s && normalSprite.empty()) normalSprite = s->spriteName();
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
  if (isEnabled()) onClick.raise();
}

void Button::lateUpdate() { applyLook(); }

void Button::applyLook() {
  Widget* w = target.get();
  // Before awake the base colour isn't known yet, so painting would lose the widget's own.
  if (!w || !woke_) return;
  bool enabled = isEnabled();
  w->color = baseColor_ * (!enabled ? disabledColor : pressed_ ? pressedColor : normalColor);
  if (auto* s = dynamic_cast<UISprite*>(w)) {
    const std::string& name = !enabled ? disabledSprite : pressed_ ? pressedSprite : normalSprite;
    // A look without a sprite falls back to the normal one, which also undoes an earlier swap.
    const std::string& chosen = name.empty() ? normalSprite : name;
    if (!chosen.empty() && chosen != s->spriteName()) s->setSprite(chosen);
  }
}

}  // namespace tumble
