#pragma once
// The unlock-all-levels video offer of the level list: a watched video takes the lock covers off
// the level entries after the first and unlocks their levels for good.
#include <string>

#include "engine/core/Behaviour.h"

namespace tumble {

class UnlockBtnPanel : public Behaviour {
 public:
  /// The level list's grid; each entry's second child is its lock cover.
  std::string gridPath = "UI Root/PanelLevel/level bg/Scroll View/Grid";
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
