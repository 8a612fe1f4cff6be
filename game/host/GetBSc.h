#pragma once
// The explosive-crate video offer of the gameplay scene: for a watched video a "TNTS" crate drops
// into the level above its first prop placer. Each crate of the application's run appears 8 units
// above the one before, across runs and levels; the count starts again with the application. The
// run drops it (so a replay of the run drops it again), or the offer itself outside a run.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/InRun.h"

namespace tumble {

class SceneObject;

class GetBSc : public Behaviour, public InRun {
 public:
  /// Units between one crate and the next.
  static constexpr float kStep = 8;
  /// The template of the crate, and the name of the placers it appears above (numbered after a
  /// space, "PropPlacer 0"; the first one found).
  static constexpr const char* kTemplate = "TNTS";
  static constexpr const char* kPlacerName = "PropPlacer";

  /// The offer panel.
  Ref<SceneObject> panel;

  /// The placer the crates appear above (shared by every offer, found when one starts).
  static Ref<SceneObject> ceatePosition;
  /// Crates given so far in this run of the application.
  static int& generationCount();
  /// Drops crate number `number` (0 for the application's first) above the placer and returns it;
  /// null, logged, when the scene has none.
  static SceneObject* dropCrate(int number);

  /// Shows the offer.
  void Open();
  /// Declines it.
  void SetBtn1();
  /// Asks for a video; once it is watched, the crate appears and the offer closes.
  void SetBtn2();

 protected:
  void start() override;

 private:
  void spawnCrate();
};

}  // namespace tumble
