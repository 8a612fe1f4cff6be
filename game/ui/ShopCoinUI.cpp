#include "game/ui/ShopCoinUI.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"
#include "engine/ui/Label.h"
#include "engine/ui/UITweens.h"
#include "game/data/PlayerPersistentData.h"
#include "game/ui/ItemChangeNameManager.h"
#include "game/ui/MainGameManager.h"
#include "game/ui/ShopEntry.h"

namespace tumble {

namespace {

SceneObject* findShopGrid() {
  for (Scene* s : Engine::current().scenes().loaded())
    if (SceneObject* grid = s->find(ShopCoinUI::kShopGridPath)) return grid;
  return nullptr;
}

/// Shows the lock overlay of grid entry `index`, when both are there. The in-game lists are laid out
/// by position (entry n + offset is id n), and the unlock grants walk them that way.
void showLockOf(SceneObject& grid, int index) {
  if (index < 0) return;
  if (SceneObject* lock = lockOfEntry(grid.child(static_cast<size_t>(index)))) lock->setActive(true);
}

}  // namespace

ShopCoinUI* ShopCoinUI::instance() { return Singleton<ShopCoinUI>::get(true); }

void ShopCoinUI::awake() { Singleton<ShopCoinUI>::claim(this, SingletonLife::Persistent); }

void ShopCoinUI::start() {
  if (PlayerPersistentData* data = PlayerPersistentData::instance()) {
    showCoin(data->Coin());
    follow(*data);
  }
}

void ShopCoinUI::follow(PlayerPersistentData& data) {
  followed_ = &data;
  Ref<ShopCoinUI> self(this);
  listener_ = data.OnCoinChange.add([self](int coin) {
    // Coins held back for the end screen bounce when they are shown.
    if (self && self->held_ == 0) self->showCoin(coin);
  });
}

void ShopCoinUI::update() {
  // The player data of a later scene may be the first one there is.
  if (!followed_)
    if (PlayerPersistentData* data = PlayerPersistentData::instance()) follow(*data);
  // Direct grants raise no change event, so the counter reads the store every frame.
  if (lbCoin) lbCoin->setText(std::to_string(PlayerPersistentData::Coin() - held_));
}

void ShopCoinUI::holdBackCoins(int amount) { held_ = amount; }

void ShopCoinUI::releaseHeldCoins() {
  if (held_ == 0) return;
  held_ = 0;
  showCoin(PlayerPersistentData::Coin());
}

void ShopCoinUI::onDestroy() {
  if (followed_ && listener_ != 0) followed_->OnCoinChange.remove(listener_);
  Singleton<ShopCoinUI>::release(this);
}

void ShopCoinUI::showCoin(int amount) {
  if (lbCoin) lbCoin->setText(std::to_string(amount));
  for (UITween* tween : {static_cast<UITween*>(bouncePosition.get()), static_cast<UITween*>(bounceRotation.get())}) {
    if (!tween) continue;
    tween->resetToBeginning();
    tween->playForward();
  }
}

bool ShopCoinUI::CheckEnoughCoin(int price) {
  int coin = PlayerPersistentData::Coin();
  if (coin < price) {
    ItemChangeNameManager* names = ItemChangeNameManager::Instance();
    SceneObject* grid = findShopGrid();
    // Outside the gameplay scene there is no shop grid: the check only answers.
    if (names && grid) {
      int index = MainGameManager::Instance().IndexID;
      switch (names->changeName) {
        case E_ChangeName::selectDolls:
          showLockOf(*grid, index);
          logLine("双击1");
          break;
        case E_ChangeName::selectVehicles:
        case E_ChangeName::selectKits:
        case E_ChangeName::selectProps:
        case E_ChangeName::nextPose:
          // The empty choice comes first in these lists.
          showLockOf(*grid, index + 1);
          break;
      }
    }
  }
  return coin >= price;
}

bool checkEnoughCoin(int price) {
  if (ShopCoinUI* counter = ShopCoinUI::instance()) return counter->CheckEnoughCoin(price);
  return PlayerPersistentData::Coin() >= price;
}

}  // namespace tumble
