#pragma once
// Equipment fixed to the doll and fired during the run (missile, pinwheel, bomb).
#include "game/core/InstantiateObject.h"

namespace tumble {

class Doll;

class Kit : public InstantiateObject {
 public:
  /// Fixes the kit to its body part of `doll`.
  virtual void Attach(Doll& doll);
  /// The launch: the kit becomes physical with the doll.
  virtual void StartSimulate(Doll& doll);
  /// Fires the kit; returns the uses left after this one.
  virtual int useKit();
  int uses = 1;
};

}  // namespace tumble
