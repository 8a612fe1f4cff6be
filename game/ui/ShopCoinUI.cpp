#include "game/ui/ShopCoinUI.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Label.h"
#include "engine/ui/UITweens.h"
#include "game/data/PlayerPersistentData.h"
#include "game/ui/ItemChangeNameManager.h"
#include "game/ui/MainGameManager.h"

namespace tumble {

namespace {

int storedBalance(int def) { return Prefs::shared().getInt("Coin", def); }

SceneObject* findShopGrid() {
  for (Scene* s : Engine::current().scenes().loaded())
    if (SceneObject* grid = s->find(ShopCoinUI::kShopGridPath)) return grid;
  return nullptr;
}

/// Shows the lock overlay (second child) of grid child `index`, when both are there.
void showLockOf(SceneObject& grid, int index) {
  if (index < 0) return;
  SceneObject* entry = grid.child(static_cast<size_t>(index));
  if (SceneObject* lock = entry ? entry->child(1) : nullptr) lock->setActive(true);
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
    if (self) self->showCoin(coin);
  });
}

void ShopCoinUI::update() {
  // The player data of a later scene may be the first one there is.
  if (!followed_)
    if (PlayerPersistentData* data = PlayerPersistentData::instance()) follow(*data);
  // First launch: nothing stored yet, so the counter shows 20000 while Coin reads 0.
  if (lbCoin) lbCoin->setText(std::to_string(storedBalance(20000)));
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
  PlayerPersistentData* data = PlayerPersistentData::instance();
  int coin = data ? data->Coin() : storedBalance(0);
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
  PlayerPersistentData* data = PlayerPersistentData::instance();
  return (data ? data->Coin() : storedBalance(0)) >= price;
}

}  // namespace tumble
