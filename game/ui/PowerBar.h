#pragma once
// The launch power: a bar that swings between empty and full while the player charges, and the
// three button groups around it (launch, ready, reset) that follow the run's state.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tumble {

class GameRun;
class SceneObject;
class UISprite;

class PowerBar : public Behaviour {
 public:
  /// The bar; its fill amount is the power value.
  Ref<UISprite> imageSprite;
  bool down = false;
  /// +1 filling, -1 emptying, 0 before the first charge.
  int side = 0;
  Ref<SceneObject> dismount;
  Ref<SceneObject> reset;
  Ref<SceneObject> ready;
  /// The run it launches, handed over by the HUD's builder.
  Ref<GameRun> gc;

  float Value() const;
  /// Stores `value` clamped to [0, 1].
  void Value(float value);

  void prepare();
  void propsplacing();
  void simulating();
  void ShowReset();
  void resetDismount();
  void readyDismount();
  void dismountDown() {}
  void dismountUp() {}

 protected:
  void start() override;
  void update() override;

 private:
  float value_ = 0;  // the value when there is no bar sprite
};

}  // namespace tumble
