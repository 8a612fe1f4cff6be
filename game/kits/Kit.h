#pragma once
// Equipment fixed to the doll and fired during the run: the missile and the pinwheel lift the doll,
// the bomb blows it apart. Before the run a kit rides as a kinematic child of one body part; at the
// launch it becomes a body of its own welded to that part; `Detach` lets it fly free.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/InRun.h"
#include "game/core/InstantiateObject.h"

namespace tumble {

class Doll;
class Rigidbody;

class Kit : public InstantiateObject, public InRun {
 public:
  /// Uses left; `useKit` counts it down.
  int useCount = 1;
  /// The body part the kit is fixed to; every doll has the parts the kit templates name.
  std::string partToAttach = "Chest";
  /// Where the kit sits in that part's frame.
  Vec3 localAttachPosition;
  /// The kit's own body, taken on creation.
  Ref<Rigidbody> rigidbody;
  /// Raised when the kit can fire no more (the missile, once it has blown up); the run hides its
  /// use-kit button.
  Event<> OnUsedUp;

  /// Makes the kit a child of its body part at `localAttachPosition`, unturned.
  virtual void Attach(Doll& doll);
  /// The launch: the kit leaves the doll's hierarchy where it is, is welded to its part by a fixed
  /// joint, turns dynamic, and stops colliding with the doll it is welded to.
  virtual void StartSimulate(Doll& doll);
  /// Removes the weld, if any; the kit then flies free.
  void Detach();
  /// Fires the kit once and returns the uses left. The base kit does nothing and returns 0.
  virtual int useKit();

 protected:
  void awake() override;
};

}  // namespace tumble
