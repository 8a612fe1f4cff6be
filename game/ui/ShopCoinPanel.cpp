/*
 * Connects the panel's buttons to their actions: one starts a video whose callback clears the
 * locks of the current category, one closes the panel, and one passes the tap on to the shop entry
 * in tappedEntry. lockTable gives the ids of a category and their places in the grid. Both
 * anythingToUnlock and clearLocks walk that table with the same test, so the unlock button is
 * active only while there is something to clear.
 */
#include "game/ui/ShopCoinPanel.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/data/PlayerPersistentData.h"
#include "game/host/Constant.h"
#include "game/ui/ShopCoinUI.h"
#include "game/ui/ShopEntry.h"
#include "game/ui/ShopItemUI.h"

namespace tumble {

namespace {

// Set in awake, so instance() returns null until a panel has woken, and a panel that wakes later
// replaces the earlier one.
Ref<ShopCoinPanel>& createdPanel() {
  static Ref<ShopCoinPanel> panel;
  return panel;
}

SceneObject* shopGrid() {
  for (Scene* s : Engine::current().scenes().loaded())
    if (SceneObject* grid = s->find(ShopCoinUI::kShopGridPath)) return grid;
  return nullptr;
}

/// The ids of a category the panel looks at, and where the ids' entries sit in the grid.
struct LockTable {
  int first, last;
  int gridOffset;
};

// Indexed by the numeric value of the category, so the rows must keep the enum's order. Grid child
// = id + gridOffset: id 0 of the second row is child 1. Values outside 0 to 3 give null, and
// callers then treat the category as having nothing to unlock.
const LockTable* lockTable(E_Item item) {
  static const LockTable tables[] = {
      {1, 7, 0},  // the doll list has no empty choice
      {0, 9, 1},
      {0, 2, 1},
      {0, 9, 1},
  };
  int i = static_cast<int>(item);
  return i >= 0 && i < 4 ? &tables[i] : nullptr;
}

}  // namespace

ShopCoinPanel* ShopCoinPanel::instance() { return createdPanel().get(); }

// Searches the scene tree instead of using the stored reference, so it does not depend on awake
// having run. The first scene with the canvas decides, even if the child is missing there.
ShopCoinPanel* ShopCoinPanel::onCanvas() {
  SceneObject* canvas = nullptr;
  for (Scene* s : Engine::current().scenes().loaded())
    if ((canvas = s->find(kCanvas))) break;
  SceneObject* holder = canvas ? canvas->child(kCanvasChild) : nullptr;
  return holder ? holder->getComponent<ShopCoinPanel>() : nullptr;
}

void ShopCoinPanel::awake() { createdPanel() = this; }

void ShopCoinPanel::start() {
  Ref<ShopCoinPanel> self(this);
  if (UnlockBtn)
    UnlockBtn->onClick.add([self] {
      if (self) self->UnlockItem();
    });
  if (closeBtn)
    closeBtn->onClick.add([self] {
      if (self) self->object().setActive(false);
    });
  if (JINBIBrn)
    JINBIBrn->onClick.add([self] {
      if (!self) return;
      // The entry may be gone by the time of the tap; the click is then skipped.
      if (ShopItemUI* entry = self->tappedEntry.get()) entry->clickItem();
      if (self->Me) self->Me->setActive(false);
    });
}

bool ShopCoinPanel::anythingToUnlock() const {
  if (const LockTable* table = lockTable(item))
    for (int n = table->first; n <= table->last; ++n)
      if (PlayerPersistentData::paidInGameplay(item, n)) return true;
  return false;
}

void ShopCoinPanel::update() {
  // The category follows the list shown and a coin button may pay while the panel is up.
  if (UnlockBtn) UnlockBtn->interactable = anythingToUnlock();
}

void ShopCoinPanel::UnlockItem() {
  Ref<ShopCoinPanel> self(this);
  Constant::openVideo([self] {
    if (self) self->clearLocks();
  });
}

void ShopCoinPanel::clearLocks() {
  if (const LockTable* table = lockTable(item)) {
    SceneObject* grid = shopGrid();
    for (int n = table->first; n <= table->last; ++n) {
      // Ids that fail the test keep their lock and leave the stored state alone.
      if (!PlayerPersistentData::paidInGameplay(item, n)) continue;
      // Without a loaded grid the entry is null, but the stored state is still updated below.
      SceneObject* entry = grid ? grid->child(static_cast<size_t>(n + table->gridOffset)) : nullptr;
      if (SceneObject* lock = lockOfEntry(entry)) lock->setActive(false);
      PlayerPersistentData::setVideoWatched(item);
    }
    logLine(std::to_string(static_cast<int>(item)));
  }
  if (Me) Me->setActive(false);
}

}  // namespace tumble
