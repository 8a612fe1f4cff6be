#pragma once
// The coin counter shown on every screen. It refreshes from the stored balance every frame (coins
// granted straight into the store show too) and bounces when the balance changes through the
// player data's `Coin`. It also makes the coin check every purchase runs before it spends: with
// too few coins the lock of the in-game shop entry last tapped shows again. One counter lives for
// the whole process; the game controller hides it with the in-game interface.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace tumble {

class Label;
class PlayerPersistentData;
class TweenPosition;
class TweenRotation;

class ShopCoinUI : public Behaviour {
 public:
  /// The tag of the counter's object, which the loading cover enables again after a load.
  static constexpr const char* kTag = "ShopCoinsUI";
  /// The path of the in-game shop's grid, whose entries the coin check re-locks.
  static constexpr const char* kShopGridPath = "UI Root/PanelShop/Dialog/Scroll View/Grid";

  /// The counter, or the first one found in the loaded scenes (then recorded), or null.
  static ShopCoinUI* instance();

  /// The counter's text; its object carries the bounce's position and rotation tweens.
  Ref<Label> lbCoin;
  Ref<TweenPosition> bouncePosition;
  Ref<TweenRotation> bounceRotation;

  /// Shows `amount` and restarts the bounce.
  void showCoin(int amount);
  /// Coins already stored that the end screen has yet to count up: until `releaseHeldCoins` the
  /// counter shows the balance without them and does not bounce for them.
  void holdBackCoins(int amount);
  /// Shows the whole balance again, with the bounce.
  void releaseHeldCoins();
  /// Whether the balance covers `price`; when it does not, re-shows the lock of the in-game shop
  /// entry last tapped. Only reads: spending is the player data's checkBuy.
  bool CheckEnoughCoin(int price);

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  void follow(PlayerPersistentData& data);
  Ref<PlayerPersistentData> followed_;
  Event<int>::Id listener_ = 0;
  int held_ = 0;
};

/// The coin check of a purchase: the counter's, or the bare balance test when no counter exists.
bool checkEnoughCoin(int price);

}  // namespace tumble
