/*
 * Wires a panel to a `UIAnimator` for opening and builds the matching close action. The opening is
 * triggered by a `ScaleOpenOnEnable` on the same panel, and the close action looks the animator up
 * again when it runs.
 */
#include "game/ui/PanelScale.h"

#include "engine/core/SceneObject.h"
#include "game/ui/ScaleOpenOnEnable.h"
#include "game/ui/UIAnimator.h"

namespace tumble {

UIAnimator& addPanelScale(SceneObject& panel, SceneObject& card) {
  UIAnimator& a = panel.addComponent<UIAnimator>();
  a.StartGames = {&card};
  // The speed is the inverse of the duration: 1 / (1/3) = 3.
  a.animationSpeed = 1 / kPanelScaleSeconds;
  panel.addComponent<ScaleOpenOnEnable>().animator = &a;
  return a;
}

std::function<void()> closeWithScale(SceneObject& panel, std::function<void()> hide) {
  // The returned action may outlive the panel, so it holds a Ref and tests it when called.
  Ref<SceneObject> p(&panel);
  return [p, hide = std::move(hide)] {
    UIAnimator* a = p ? p->getComponent<UIAnimator>() : nullptr;
    // An inactive or vanished panel has nothing to animate, so `hide` runs directly.
    if (!a || !p->activeInHierarchy()) {
      if (hide) hide();
      return;
    }
    a->ScaleBack(hide);
  };
}

}  // namespace tumble
