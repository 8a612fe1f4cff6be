#pragma once
// The rate-the-game question of the gameplay scene: after every tenth run ended in the scene, as
// long as the player has neither rated nor refused, the dialog comes up. "Rate now" and "never"
// end the question for good; "later" only closes the dialog.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tumble {

class SceneObject;

class RatePrompt : public Behaviour {
 public:
  /// The dialog shown and hidden.
  Ref<SceneObject> rateDialog;
  /// Runs ended since the dialog was last shown, in this scene.
  int playCount = 0;

  /// Called at the end of every run.
  void CheckShowRate();
  void RateNow();
  void RateLater();
  void NeverRate();
  /// The stored answer: 0 while the question is open, 1 once rated or refused.
  int RateTheGame() const;
  void RateTheGame(int value);
};

}  // namespace tumble
