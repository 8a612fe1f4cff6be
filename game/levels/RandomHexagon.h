#pragma once
// A group of obstacles scattered anew over the level's bounds at every run.
#include "engine/core/Behaviour.h"

namespace tumble {

class RandomHexagon : public Behaviour {
 public:
  void Reposition();
};

}  // namespace tumble
