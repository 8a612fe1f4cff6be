#pragma once
// Keeps its scene object alive across scene changes. The first copy survives; a copy in a scene
// loaded later destroys its own object, so the marked object exists once.
#include "engine/core/Behaviour.h"

namespace tumble {

class DontDestroyOnLoadThis : public Behaviour {
 public:
  /// The surviving copy, or null (for tests and diagnostics).
  static DontDestroyOnLoadThis* survivor();

 protected:
  void awake() override;
  void onDestroy() override;
};

}  // namespace tumble
