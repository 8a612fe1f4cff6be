/*
 * Moves a panel's content in response to drags, the wheel and its own momentum. Each of these ends
 * in moveBy, which shifts the object and its clip offset by opposite amounts. A drag builds up
 * velocity_, which update uses for gliding once dragging_ is cleared; update then measures how far
 * the content lies outside the region and eases it back.
 */
#include "engine/ui/ScrollView.h"

#include <cassert>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Panel.h"

namespace tumble {

namespace {
// The first point replaces the empty rectangle, so the panel's origin doesn't count as content.
void grow(UIRect& b, bool& any, Vec2 p) {
  if (!any) {
    b = {p.x, p.y, 0, 0};
    any = true;
    return;
  }
  float x0 = std::min(b.x, p.x), y0 = std::min(b.y, p.y);
  float x1 = std::max(b.right(), p.x), y1 = std::max(b.top(), p.y);
  b = {x0, y0, x1 - x0, y1 - y0};
}

// An inactive child drops its whole subtree, while a disabled widget is left out but its children
// still count.
void collect(const SceneObject& o, const Affine2& panelToRoot, UIRect& b, bool& any) {
  for (auto& c : o.children()) {
    if (!c->activeSelf()) continue;
    if (auto* w = c->getComponent<Widget>(); w && w->enabled()) {
      Affine2 m = w->toRoot();
      UIRect r = w->rect();
      for (Vec2 p :
           {Vec2(r.left(), r.bottom()), Vec2(r.right(), r.top()), Vec2(r.left(), r.top()), Vec2(r.right(), r.bottom())})
        grow(b, any, panelToRoot.invert(m.apply(p)));
    }
    collect(*c, panelToRoot, b, any);
  }
}
}  // namespace

void ScrollView::awake() { assert(getComponent<Panel>() && "ScrollView: its object needs a Panel"); }

Panel* ScrollView::panel() const { return getComponent<Panel>(); }

UIRect ScrollView::contentBounds() const {
  Panel* p = panel();
  UIRect b;
  bool any = false;
  if (p) collect(object(), p->toRoot(), b, any);
  return b;
}

Vec2 ScrollView::restrict(Vec2 d) const {
  if (movement == Movement::Horizontal) d.y = 0;
  if (movement == Movement::Vertical) d.x = 0;
  return d;
}

void ScrollView::moveBy(Vec2 delta) {
  Panel* p = panel();
  if (!p || delta.sqrLength() == 0) return;
  Vec3 pos = transform().localPosition();
  transform().setLocalPosition({pos.x + delta.x, pos.y + delta.y, pos.z});
  p->clipOffset -= delta;
}

// Content no larger than the region is pinned to its left or top edge; larger content is corrected
// only where a gap shows. With a region from 0 to 100 and content from 20 to 320, d.x is -20.
Vec2 ScrollView::overshoot() const {
  Panel* p = panel();
  if (!p) return {};
  UIRect c = p->clipRect(), b = contentBounds();
  Vec2 d;
  if (b.w <= c.w)
    d.x = c.left() - b.left();
  else if (b.left() > c.left())
    d.x = c.left() - b.left();
  else if (b.right() < c.right())
    d.x = c.right() - b.right();
  if (b.h <= c.h)
    d.y = c.top() - b.top();
  else if (b.top() < c.top())
    d.y = c.top() - b.top();
  else if (b.bottom() > c.bottom())
    d.y = c.bottom() - b.bottom();
  return restrict(d);
}

void ScrollView::resetPosition() {
  velocity_ = {};
  Panel* p = panel();
  if (!p) return;
  UIRect c = p->clipRect(), b = contentBounds();
  moveBy(restrict({c.left() - b.left(), c.top() - b.top()}));
}

void ScrollView::onUIDragStart(const UIPointer&) {
  dragging_ = true;
  velocity_ = {};
}

void ScrollView::onUIDrag(const UIPointer& ev) {
  Vec2 d = restrict(ev.rootDelta);
  // Past the ends the content follows the finger at half the pace.
  if (restrictWithinPanel) {
    Vec2 over = overshoot();
    // The overshoot points back inside, so a drag of the opposite sign leads further out.
    if (over.x != 0 && (over.x > 0) != (d.x > 0)) d.x *= 0.5f;
    if (over.y != 0 && (over.y > 0) != (d.y > 0)) d.y *= 0.5f;
  }
  moveBy(d);
  // The floor on dt keeps the division finite, and averaging with the previous speed smooths
  // uneven frames.
  float dt = std::max(Time::unscaledDeltaTime(), 1e-3f);
  velocity_ = velocity_ * 0.5f + (d / dt) * 0.5f;
}

void ScrollView::onUIDragEnd(const UIPointer&) { dragging_ = false; }

bool ScrollView::onUIScroll(Vec2 notches) {
  // Turning the wheel away from you shows what is above: the content moves down.
  Vec2 d = restrict({-notches.x * wheelStep, -notches.y * wheelStep});
  if (movement == Movement::Horizontal && d.x == 0) d.x = -notches.y * wheelStep;
  if (d.sqrLength() == 0) return false;
  velocity_ = {};
  moveBy(d);
  return true;
}

void ScrollView::update() {
  if (dragging_) return;
  float dt = Time::unscaledDeltaTime();
  if (dt <= 0) return;
  if (velocity_.sqrLength() > 0) {
    moveBy(velocity_ * dt);
    // The power of dt makes the slowdown independent of frame rate: at 0.135, half a second keeps
    // about 0.37 of the speed.
    velocity_ *= std::pow(decelerationRate, dt);
    if (velocity_.length() < 1) velocity_ = {};
  }
  if (!restrictWithinPanel) return;
  Vec2 over = overshoot();
  // Beyond half a unit the glide stops and the gap closes by a share per frame, about 63% when dt
  // equals elasticity. A smaller gap is closed at once, since easing alone would never quite
  // arrive.
  if (over.sqrLength() > 0.25f) {
    velocity_ = {};
    moveBy(over * (1 - std::exp(-dt / std::max(elasticity, 1e-3f))));
  } else if (over.sqrLength() > 0) {
    moveBy(over);
  }
}

}  // namespace tumble
