#pragma once
// Base of every widget: a rectangle around the object's position (its size and pivot), optional
// anchors to the parent's rectangle (the screen for a widget under the root), a depth that orders
// it among its siblings, and a colour whose alpha and tint its children inherit.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tumble {

class UIRoot;
struct UIDrawContext;

/// An axis-aligned rectangle: x, y of its bottom-left corner, y up.
struct UIRect {
  float x = 0, y = 0, w = 0, h = 0;
  float left() const { return x; }
  float right() const { return x + w; }
  float bottom() const { return y; }
  float top() const { return y + h; }
  Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

/// A 2D affine map: origin + ax·x + ay·y.
struct Affine2 {
  Vec2 origin, ax{1, 0}, ay{0, 1};
  Vec2 apply(Vec2 p) const { return origin + ax * p.x + ay * p.y; }
  /// Whether the map flattens the plane to a line or a point (a widget scaled to 0, or turned
  /// edge-on about a vertical axis): nothing maps back through it.
  bool degenerate() const;
  /// The local point that maps to `q` (a degenerate map gives the origin).
  Vec2 invert(Vec2 q) const;
};

/// Where a widget sits in its parent's rectangle. On an axis where min equals max the pivot is
/// placed at that point plus `offsetMin` and the size is kept; where they differ the widget
/// stretches, its edges at min + offsetMin and max + offsetMax. Points are 0..1 of the parent.
struct Anchors {
  Vec2 min{0.5f, 0.5f}, max{0.5f, 0.5f};
  Vec2 offsetMin, offsetMax;
};

class Widget : public Component {
 public:
  Vec2 size{100, 100};     ///< design units
  Vec2 pivot{0.5f, 0.5f};  ///< 0..1 of the rectangle, from its bottom-left
  int depth = 0;           ///< among siblings, higher draws later (on top)
  Color color = Color::white();

  /// The rectangle in the object's local space.
  UIRect rect() const { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }
  void setAnchors(const Anchors& a) { anchors_ = a; }
  /// Keeps the pivot at `point` (0..1 of the parent's rectangle, {1, 1} the top-right) + `offset`.
  void anchorTo(Vec2 point, Vec2 offset = {}) { anchors_ = Anchors{point, point, offset, offset}; }
  /// Fills the parent's rectangle, less `inset` on every side.
  void stretch(float inset = 0) { anchors_ = Anchors{{0, 0}, {1, 1}, {inset, inset}, {-inset, -inset}}; }
  void clearAnchors() { anchors_.reset(); }
  const std::optional<Anchors>& anchors() const { return anchors_; }

  float alpha() const { return color.a; }
  void setAlpha(float a) { color.a = a; }
  /// Colour after the tints and alphas of the widgets above it.
  Color finalColor() const;
  /// The root this widget is under, or null.
  UIRoot* root() const;
  /// Local space to the root's design space.
  Affine2 toRoot() const;

  /// Updates what the size depends on (a label's text), then the anchors; the UI does this for
  /// every visible widget each frame, parents first.
  void layout();
  /// Adds this widget's triangles.
  virtual void drawWidget(UIDrawContext&) {}

 protected:
  /// Before the anchors are applied: a widget that sizes itself does it here.
  virtual void refresh() {}

 private:
  std::optional<Anchors> anchors_;
};

}  // namespace tumble
