#pragma once
// Implemented by components that take the pointer: the UI calls them on the object that was hit
// (and, for drags, on the nearest ancestor that wants them).
#include "engine/core/Math.h"

namespace tumble {

struct UIPointer {
  Vec2 screen;     ///< pointer position, screen pixels
  Vec2 rootDelta;  ///< movement since the last call, design units, y up
};

class UIPointerHandler {
 public:
  virtual ~UIPointerHandler() = default;
  /// Pressed on this object (`down`), or the press ended or was taken over by a drag.
  virtual void onUIPress(bool /*down*/, const UIPointer&) {}
  /// Released over the object it was pressed on, without a drag in between.
  virtual void onUIClick(const UIPointer&) {}
  /// Whether a drag that starts on this object (or below it) moves this one.
  virtual bool wantsDrag() const { return false; }
  virtual void onUIDragStart(const UIPointer&) {}
  virtual void onUIDrag(const UIPointer&) {}
  virtual void onUIDragEnd(const UIPointer&) {}
  /// The mouse wheel turned over this object (or below it) by `notches`; true when used, else it
  /// goes on to the handlers further up.
  virtual bool onUIScroll(Vec2 /*notches*/) { return false; }
};

}  // namespace tumble
