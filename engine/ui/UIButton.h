#pragma once
// The engine's own button element: listeners added and removed all at once, and an interactable
// switch. It always takes taps over its widget (a collider is added when missing); while not
// interactable it shows the disabled tint and calls no listener. Tints multiply the target
// graphic's colour as it was when the button woke.
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIPointerHandler.h"

namespace tumble {

class Widget;

class UIButton : public Behaviour, public UIPointerHandler {
 public:
  class ClickEvent {
   public:
    void addListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
    void removeAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }
    /// Calls every listener in the order added; a listener may add or remove listeners.
    void invoke() {
      auto copy = listeners_;
      for (auto& fn : copy) fn();
    }

   private:
    std::vector<std::function<void()>> listeners_;
  };

  ClickEvent onClick;
  bool interactable = true;
  Color normalColor = Color::white();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  /// Tinted by the looks; the widget on the object unless set.
  Ref<Widget> targetGraphic;

  void onUIPress(bool down, const UIPointer&) override { pressed_ = down; }
  void onUIClick(const UIPointer&) override {
    if (interactable) onClick.invoke();
  }

 protected:
  void awake() override;
  void lateUpdate() override;

 private:
  bool pressed_ = false;
  bool woke_ = false;
  Color baseColor_ = Color::white();
};

}  // namespace tumble
