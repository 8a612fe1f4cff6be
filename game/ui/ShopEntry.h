#pragma once
// What the entries of both shops share: the item they stand for, their labels, picture, price
// button and lock overlay (the entry's second child), the price button's look that follows the
// balance, and the subscription to the balance while the entry exists.
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/Enums.h"

namespace tumble {

class Label;
class PlayerPersistentData;
class SceneObject;
class ShopItemPicture;
class Transform;
class UISprite;

class ShopEntry : public Behaviour {
 public:
  /// Price button sprites: affordable (the price is below the balance) and not.
  static constexpr const char* kAffordable = "btn_xanh";
  static constexpr const char* kUnaffordable = "btn_xam";

  Ref<PlayerPersistentData> playerPersistentData;
  int id = 0;
  int price = 0;
  Ref<Label> labelName;
  Ref<Label> labelPrice;
  Ref<ShopItemPicture> sprItem;
  Ref<UISprite> sprPrice;
  Ref<SceneObject> locker;
  SHOP_TYPE t = SHOP_TYPE::DOLL;
  std::string itemString;

  /// The price button's look for a balance of `coin`.
  void OnCoinAmountChange(int coin);
  /// Hides the lock overlay.
  void unlock();
  /// Whether the lock overlay shows.
  bool locked() const;

 protected:
  /// Stores the item, fills the labels and the picture and sets the item key.
  void fill(int id, const std::string& name, int price, SHOP_TYPE t);
  /// Shows the lock unless the item is owned, applies the balance and follows its changes.
  void lockAndFollowCoins();
  void onDestroy() override;

 private:
  Event<int>::Id coinListener_ = 0;
};

/// The shops' video unlock offer for an item of `type` (the language pack's text), empty where
/// there is none: kits and levels.
std::string videoUnlockOffer(SHOP_TYPE type);
/// Plays a rewarded video; once it is watched the item is owned through its own flag, then `then`
/// runs.
void videoUnlock(SHOP_TYPE type, int id, std::function<void()> then = {});

/// The lock overlay of the shop entry on `entry`, or null (no entry, or none there).
SceneObject* lockOfEntry(SceneObject* entry);

/// Removes every entry under `grid`, last first. They leave the grid at once (they are deleted at
/// the end of the frame), so a list built in the same frame counts its children from 0.
void clearEntries(Transform& grid);

}  // namespace tumble
