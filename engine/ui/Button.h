#pragma once
// A button: click listeners, called when a tap is released over it. It is enabled by its collider
// (a UICollider on the object, added when missing): with the collider disabled it takes no taps
// and shows its disabled look. While not `interactable` it still takes taps, so nothing beneath
// it gets them, but calls no listener and shows its disabled look. A look multiplies its colour
// into the target widget's own colour (the widget on the object unless set; its colour when the
// button woke) and may swap its sprite.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIPointerHandler.h"

namespace tumble {

class UICollider;
class Widget;

class Button : public Behaviour, public UIPointerHandler {
 public:
  Event<> onClick;
  bool interactable = true;
  Color normalColor = Color::white();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.6f, 0.6f, 0.6f, 1};
  /// Sprites of the looks, for a UISprite target. An empty pressed or disabled sprite keeps the
  /// sprite; after a swapped look the button puts `normalSprite` back, or, when that is empty, the
  /// sprite it swapped away (so a sprite the game sets on the widget stays).
  std::string normalSprite, pressedSprite, disabledSprite;
  Ref<Widget> target;

  /// Whether it takes taps: its collider is there and enabled.
  bool isEnabled() const;
  void setColliderEnabled(bool on);
  bool isPressed() const { return pressed_; }

  void onUIPress(bool down, const UIPointer&) override;
  void onUIClick(const UIPointer&) override;

 protected:
  void awake() override;
  void lateUpdate() override;

 private:
  void applyLook();
  void applySprite(bool enabled);
  UICollider& collider();
  bool pressed_ = false;
  bool woke_ = false;
  Color baseColor_ = Color::white();
  /// The sprite a pressed or disabled look swapped away, while it shows.
  std::string swappedAway_;
  bool swapped_ = false;
};

}  // namespace tumble
