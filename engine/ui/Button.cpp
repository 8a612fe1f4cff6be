#include "engine/ui/Button.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/Widget.h"

namespace tumble {

void Button::awake() {
  if (!getComponent<UICollider>()) object().addComponent<UICollider>();
  if (!target) target = getComponent<Widget>();
  if (auto* s = dynamic_cast<UISprite*>(target.get()); s && normalSprite.empty()) normalSprite = s->spriteName();
}

bool Button::isEnabled() const {
  auto* c = getComponent<UICollider>();
  return c && c->enabled() && isActiveAndEnabled();
}

void Button::setColliderEnabled(bool on) {
  if (auto* c = getComponent<UICollider>()) c->setEnabled(on);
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
  if (!w) return;
  bool enabled = isEnabled();
  w->color = !enabled ? disabledColor : pressed_ ? pressedColor : normalColor;
  if (auto* s = dynamic_cast<UISprite*>(w)) {
    const std::string& name = !enabled ? disabledSprite : pressed_ ? pressedSprite : normalSprite;
    const std::string& chosen = name.empty() ? normalSprite : name;
    if (!chosen.empty() && chosen != s->spriteName()) s->setSprite(chosen);
  }
}

}  // namespace tumble
