#pragma once
// The unlock-all-levels video offer of the level list: a watched video takes the lock covers off
// the level entries after the first and unlocks their levels for good.
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"

namespace tumble {

class SceneObject;

class UnlockBtnPanel : public Behaviour {
 public:
  /// The lock covers of the level list's entries in list order, asked for each time they come off
  /// (the list is filled as it opens); handed over by the list's builder.
  std::function<std::vector<SceneObject*>()> covers;
  /// Entries 1 to 18 are unlocked (entry 0, the first level, is every player's).
  static constexpr int kLevels = 18;

  /// Asks for the video; the button on this object calls it.
  void Unlock();

 protected:
  void start() override;
  void fixedUpdate() override;

 private:
  void hideCovers();
};

}  // namespace tumble
