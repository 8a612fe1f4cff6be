#include "game/ui/MainGameManager.h"

namespace tumble {

MainGameManager& MainGameManager::Instance() {
  // Built on the first call and shared by every later one.
  static MainGameManager instance;
  return instance;
}

}  // namespace tumble
