/*
 * Draws a scroll view's track and thumb from two fractions worked out afresh on each draw, so the
 * bar keeps no scroll state. The share in view sets the thumb's length and the scrolled fraction
 * its place. Both come from comparing the panel's clip region with the content's bounds, which
 * share the panel's local space.
 */
#include "engine/ui/ScrollBar.h"

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIDrawContext.h"

namespace tumble {

namespace {
// Within this many design units the content counts as fitting.
constexpr float kFits = 0.5f;
}  // namespace

bool ScrollBar::horizontal() const { return view && view->movement == ScrollView::Movement::Horizontal; }

float ScrollBar::shownShare() const {
  const Panel* panel = view ? view->getComponent<Panel>() : nullptr;
  if (!panel) return 1;
  UIRect c = panel->clipRect(), b = view->contentBounds();
  float shown = horizontal() ? c.w : c.h, all = horizontal() ? b.w : b.h;
  // Content of 1200 units in a region of 300 gives 0.25.
  return all <= shown + kFits ? 1.0f : shown / all;
}

float ScrollBar::position() const {
  const Panel* panel = view ? view->getComponent<Panel>() : nullptr;
  if (!panel) return 0;
  UIRect c = panel->clipRect(), b = view->contentBounds();
  float travel = horizontal() ? b.w - c.w : b.h - c.h;
  if (travel <= kFits) return 0;
  // With y up, vertical content starts at its top, which rises above the region's top as the view
  // scrolls.
  float moved = horizontal() ? c.left() - b.left() : b.top() - c.top();
  // Content dragged past an end would give a value outside 0..1 and push the thumb off the track.
  return math::clamp01(moved / travel);
}

void ScrollBar::drawWidget(UIDrawContext& ctx) {
  float share = shownShare();
  if (share >= 1) return;
  const Sprite& white = *ctx.renderer.sprites().white();
  UIRect r = rect();
  auto tint = [&ctx](Color c) { return Color{c.r * ctx.color.r, c.g * ctx.color.g, c.b * ctx.color.b, c.a * ctx.color.a}; };
  ctx.spriteQuad(white, {r.left(), r.bottom()}, {r.right(), r.top()}, {0, 0}, {1, 1}, tint(trackColor));
  float at = position();
  if (horizontal()) {
    float length = std::clamp(share * r.w, std::min(minimumThumb, r.w), r.w);
    float left = r.left() + at * (r.w - length);
    ctx.spriteQuad(white, {left, r.bottom()}, {left + length, r.top()}, {0, 0}, {1, 1}, tint(thumbColor));
  } else {
    // The lower bound is itself capped at the track, since std::clamp needs its bounds in order.
    // On a track of 200, a share of 0.05 gives 10, raised to 24; the thumb then travels the
    // remaining 176.
    float length = std::clamp(share * r.h, std::min(minimumThumb, r.h), r.h);
    float top = r.top() - at * (r.h - length);
    ctx.spriteQuad(white, {r.left(), top - length}, {r.right(), top}, {0, 0}, {1, 1}, tint(thumbColor));
  }
}

}  // namespace tumble
