#pragma once
// Small behaviours of the panels around the channel buttons; each one's objects are set by the
// screen that uses it.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tumble {

class SceneObject;
class Widget;

/// Every frame, `button` is active exactly when `image` is.
class Button_Act : public Behaviour {
 public:
  Ref<SceneObject> button;
  Ref<SceneObject> image;

 protected:
  void update() override;
};

/// As it starts, puts `canvasButton` over the point of the screen where the main camera sees
/// `sceneObject` (its depth dropped).
class ButtonAutoPosition : public Behaviour {
 public:
  Ref<Widget> canvasButton;
  Ref<SceneObject> sceneObject;

 protected:
  void start() override;
};

/// `ActivateObject()` shows `objectToActivate` when hidden and hides it when shown.
class CanvasScript : public Behaviour {
 public:
  Ref<SceneObject> objectToActivate;
  void ActivateObject();
};

/// Hides its own object every frame it runs.
class Change_False : public Behaviour {
 protected:
  void update() override;
};

/// `Close()` hides `game`.
class ClosePnael : public Behaviour {
 public:
  Ref<SceneObject> game;
  void Close();
};

/// Shows `againImg` while its object is enabled and hides it when disabled.
class AgainScripts : public Behaviour {
 public:
  Ref<SceneObject> againImg;

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace tumble
