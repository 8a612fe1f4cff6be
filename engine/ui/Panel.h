#pragma once
// A container with an alpha its widgets inherit and, optionally, a clip region: its rectangle
// moved by `clipOffset`. Nothing beneath it draws, or takes taps, outside the region. A scroll
// view moves the panel and shifts the offset back, so the region stays put while the content
// moves.
#include "engine/ui/Widget.h"

namespace tumble {

class Panel : public Widget {
 public:
  bool clipping = false;
  Vec2 clipOffset;  ///< design units

  /// The clip region in the panel's local space.
  UIRect clipRect() const {
    UIRect r = rect();
    r.x += clipOffset.x;
    r.y += clipOffset.y;
    return r;
  }
};

}  // namespace tumble
