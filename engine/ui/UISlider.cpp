/*
 * Turns pointer positions into a value from 0 to 1 and mirrors that value in the fill and the
 * handle. Presses and drags go through setFromScreen to setValue, which updates the looks before
 * telling listeners.
 */
#include "engine/ui/UISlider.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"

namespace tumble {

void UISlider::awake() {
  if (!getComponent<UICollider>()) object().addComponent<UICollider>();
}

void UISlider::setValue(float v) {
  v = math::clamp01(v);
  if (v == value_) return;
  value_ = v;
  sync();
  onValueChanged.raise(value_);
}

void UISlider::sync() {
  if (UISprite* f = fill.get()) {
    f->type = SpriteType::Filled;
    f->fillDirection = FillDirection::Horizontal;
    f->setFillAmount(value_);
  }
  if (Widget* h = handle.get()) {
    UIRect r = rect();
    Vec3 p = h->transform().localPosition();
    h->transform().setLocalPosition({r.x + r.w * value_, p.y, p.z});
  }
}

void UISlider::setFromScreen(Vec2 screen) {
  UIRoot* r = root();
  if (!r || !interactable) return;
  Vec2 local = toRoot().invert(r->fromScreen(screen));
  UIRect rc = rect();
  // With a rectangle from -100 to 100, local x 50 gives 150 / 200 = 0.75; a zero width gives 0.
  setValue(rc.w > 0 ? (local.x - rc.x) / rc.w : 0);
}

void UISlider::onUIPress(bool down, const UIPointer& p) {
  if (down) setFromScreen(p.screen);
}

void UISlider::onUIDrag(const UIPointer& p) { setFromScreen(p.screen); }

// Synced at each draw too, so a resized slider or newly set parts catch up.
void UISlider::drawWidget(UIDrawContext&) { sync(); }

}  // namespace tumble
