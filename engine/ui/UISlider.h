#pragma once
// The engine's own slider element: a value from 0 to 1 shown by a fill sprite (cut to the value,
// as a filled sprite) and an optional handle placed along the slider's width. Tapping or dragging
// on it sets the value while it is interactable.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIPointerHandler.h"
#include "engine/ui/Widget.h"

namespace tumble {

class UISprite;

class UISlider : public Widget, public UIPointerHandler {
 public:
  Ref<UISprite> fill;
  Ref<Widget> handle;
  bool interactable = true;
  /// Raised with the new value when it changes.
  Event<float> onValueChanged;

  float value() const { return value_; }
  void setValue(float v);

  bool wantsDrag() const override { return interactable; }
  void onUIPress(bool down, const UIPointer& p) override;
  void onUIDrag(const UIPointer& p) override;
  void drawWidget(UIDrawContext& ctx) override;

 protected:
  void awake() override;

 private:
  void setFromScreen(Vec2 screen);
  void sync();
  float value_ = 0;
};

}  // namespace tumble
