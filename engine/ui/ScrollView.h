#pragma once
// Drags the content of a clipping panel (on the same object): a drag moves the panel and shifts
// its clip offset back, so the region stays while the content moves. Let go, the content glides
// on and slows down, and springs back inside the region when dragged past its ends. Runs on real
// time, so it works while the game is paused. The mouse wheel scrolls it too.
#include "engine/core/Behaviour.h"
#include "engine/ui/UIPointerHandler.h"
#include "engine/ui/Widget.h"

namespace tumble {

class Panel;

class ScrollView : public Behaviour, public UIPointerHandler {
 public:
  enum class Movement { Horizontal, Vertical, Unrestricted };
  Movement movement = Movement::Vertical;
  /// Share of the speed kept after one second of gliding.
  float decelerationRate = 0.135f;
  /// Seconds the content takes to spring most of the way back inside.
  float elasticity = 0.1f;
  /// Design units the content moves per notch of the mouse wheel.
  float wheelStep = 60;
  bool restrictWithinPanel = true;

  /// Puts the content's start (its top, or its left edge) at the start of the region and stops it.
  void resetPosition();
  /// Moves the content by `delta` design units (clip offset included).
  void moveBy(Vec2 delta);
  /// Bounds of every active widget under the panel, in the panel's local space.
  UIRect contentBounds() const;
  Vec2 velocity() const { return velocity_; }
  bool isDragging() const { return dragging_; }

  bool wantsDrag() const override { return true; }
  void onUIDragStart(const UIPointer&) override;
  void onUIDrag(const UIPointer& p) override;
  void onUIDragEnd(const UIPointer&) override;
  bool onUIScroll(Vec2 notches) override;

 protected:
  void awake() override;
  void update() override;

 private:
  Vec2 restrict(Vec2 d) const;
  /// How far the content must move to be back inside the region.
  Vec2 overshoot() const;
  Panel* panel() const;
  Vec2 velocity_;
  bool dragging_ = false;
};

}  // namespace tumble
