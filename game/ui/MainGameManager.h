#pragma once
// Remembers the id of the in-game shop entry last tapped, for the coin check that re-shows that
// entry's lock. A service of the engine, made on first use: the game session owns it, so it lasts
// across scenes and a new engine (a test's, say) starts from 0.
#include "engine/core/EngineSystem.h"

namespace tumble {

class MainGameManager : public EngineService {
 public:
  /// The current engine's copy.
  static MainGameManager& Instance();
  int IndexID = 0;
};

}  // namespace tumble
