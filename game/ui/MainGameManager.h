#pragma once
// Remembers the id of the in-game shop entry last tapped, for the coin check that re-shows that
// entry's lock. A plain holder made on first use; it belongs to no scene.
namespace tumble {

class MainGameManager {
 public:
  static MainGameManager& Instance();
  int IndexID = 0;
};

}  // namespace tumble
