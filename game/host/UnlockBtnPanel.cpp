#include "game/host/UnlockBtnPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/data/GameFlowData.h"
#include "game/data/ItemKey.h"
#include "game/data/PlayerPersistentData.h"
#include "game/host/Constant.h"

namespace tumble {

namespace {
bool unlocked() { return PlayerPersistentData::UnlockNow() == 1; }

// The levels of the entries whose covers come off (the level list's order, without the levels it
// hides) are unlocked as a video unlocks one level, so a tap on an uncovered entry starts it
// rather than asking for its price.
void unlockCoveredLevels() {
  GameFlowData* flow = GameFlowData::instance();
  if (!flow) return;
  int position = 0;
  for (const LevelEntry* level : flow->levelList) {
    if (!level || level->price < 0) continue;
    if (position >= 1 && position <= UnlockBtnPanel::kLevels)
      PlayerPersistentData::setLevelVideoUnlocked(ItemKey{SHOP_TYPE::LEVEL, level->levelID}.text());
    ++position;
  }
}
}  // namespace

void UnlockBtnPanel::start() {
  Ref<UnlockBtnPanel> self(this);
  auto unlock = [self] {
    if (self) self->Unlock();
  };
  if (auto* button = getComponent<Button>()) button->onClick.add(unlock);
}

void UnlockBtnPanel::Unlock() {
  Ref<UnlockBtnPanel> self(this);
  Constant::openVideo([self] {
    PlayerPersistentData::UnlockNow(1);
    unlockCoveredLevels();
    if (self) self->hideCovers();
  });
}

void UnlockBtnPanel::fixedUpdate() {
  if (!unlocked()) return;
  hideCovers();
  object().setActive(false);
}

void UnlockBtnPanel::hideCovers() {
  if (!covers) return;
  std::vector<SceneObject*> all = covers();
  for (size_t i = 1; i <= kLevels && i < all.size(); ++i)
    if (all[i]) all[i]->setActive(false);
}

}  // namespace tumble
