#pragma once
// A button: click listeners, called when a tap is released over it. It is enabled by its collider
// (a UICollider on the object, added when missing): with the collider disabled it takes no taps
// and shows its disabled look. A look multiplies its colour into the target widget's own colour
// (the widget on the object unless set; its colour when the button woke) and may swap its sprite.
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
  Color normalColor = Color::white();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.6f, 0.6f, 0.6f, 1};
  /// Sprites of the looks, for a UISprite target; empty keeps the sprite.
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
  UICollider& collider();
  bool pressed_ = false;
  bool woke_ = false;
  Color baseColor_ = Color::white();
};

}  // namespace tumble
