#pragma once
// A group of obstacles scattered anew over the level's bounds at every run.
#include "engine/core/Behaviour.h"
#include "game/core/InRun.h"

namespace tumble {

class RandomHexagon : public Behaviour, public InRun {
 public:
  void Reposition();
};

}  // namespace tumble
