#pragma once
// The root of a screen-space widget tree. Widgets are laid out in design units (1280 × 720 by
// default) with the origin at the screen's centre and y up; the design is scaled to fit inside
// the window, and the longer side of a window of another shape shows more design units, so
// widgets anchored to the screen edges follow the real edges.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tumble {

class UIRoot : public Component {
 public:
  Vec2 designSize{1280, 720};
  /// Roots draw in this order, lower first, and the last drawn is hit first.
  int order = 0;

  /// Screen pixels per design unit.
  float scale() const;
  /// The screen in design units.
  Vec2 size() const;
  Vec2 toScreen(Vec2 rootPoint) const;
  Vec2 fromScreen(Vec2 screen) const;

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace tumble
