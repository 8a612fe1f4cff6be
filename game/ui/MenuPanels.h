#pragma once
// Small behaviours of the menu's panels that keep a companion object and the host informed as
// the panels open and close: the main menu panel (screen state 1 as it starts), the level list,
// the gift panel (state 7 each time it opens), the shop panel (nothing of its own) and the
// introduction panel, which its close button hides.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tumble {

class SceneObject;
class Button;

/// Shows its `obj` while enabled, hides it (if it still exists) while disabled.
class CompanionPanel : public Behaviour {
 public:
  Ref<SceneObject> obj;

 protected:
  void onEnable() override;
  void onDisable() override;
};

class MenuPanel : public CompanionPanel {
 protected:
  void awake() override;
};

class PanelLevel : public CompanionPanel {};

class PanelGift : public Behaviour {
 protected:
  void onEnable() override;
};

class PanelShop : public Behaviour {};

class IntroductionPanel : public Behaviour {
 public:
  Ref<Button> closeButton;

 protected:
  void awake() override;
};

/// Reports a screen state to the host through the reward controller.
void reportPanelState(int state);

}  // namespace tumble
