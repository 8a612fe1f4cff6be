#pragma once
// The in-game item list: every doll, vehicle, kit, or the props for one placer, free ones
// included, each with its lock; the vehicle, kit and prop lists start with the empty choice.
// Choosing an owned entry puts it into the run and closes the list; a locked one is bought first.
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/Enums.h"

namespace tumble {

class GameRun;
class GameFlowData;
class Grid;
class Label;
class PlayerPersistentData;
class PropPlacer;
class SceneObject;
class ScrollView;
class ShopCoinPanel;
class ShopItemUI;
class Transform;

class IngameShopUI : public Behaviour {
 public:
  /// The tag of the shop's panel, which an entry hides after a video unlock.
  static constexpr const char* kPanelTag = "PanelShop";
  using EntryTemplate = std::function<ShopItemUI&(Transform& grid)>;

  /// The list created last.
  static IngameShopUI* instance();

  Ref<GameFlowData> gameFlowData;
  Ref<PlayerPersistentData> playerPersistentData;
  /// The run the items go into, handed over by the shop's builder.
  Ref<GameRun> gameController;
  SHOP_TYPE t = SHOP_TYPE::DOLL;
  Ref<Grid> grid;
  Ref<Label> lbBanner;
  Ref<PropPlacer> placerProccessing;
  EntryTemplate shopItemUITemplate;
  Ref<SceneObject> dialog;
  /// The purchase in progress.
  std::string iString;
  int iPrice = 0;
  Ref<ShopItemUI> iProccessing;
  /// The scroll view around the grid, put back to its start with each list.
  Ref<ScrollView> scrollView;
  /// The video unlock panel; it is told which category the list shows.
  Ref<ShopCoinPanel> coinPanel;

  /// Opens the list of `t`; `placerProccessing` is the placer a prop list is for.
  void showList(SHOP_TYPE t, PropPlacer* placerProccessing);
  void showUnlockDiaglog(const std::string& itemString, int price, ShopItemUI* entry);
  void hideUnlockDiaglog() {}
  void unlock();
  void unlockItem(const std::string& itemString, int price, ShopItemUI* entry);
  /// Puts item `id` of `t` into the run (-1: no vehicle, no kit, an empty placer) and closes.
  void useItem(int id, SHOP_TYPE t);
  void hide();

  // The lists the in-game buttons open, and their twins behind a rewarded video (which grants the
  // content's `videoListCoins` first).
  void selectDolls();
  void selectVehicles();
  void selectKits();
  void selectDollss();
  void selectVehicless();
  void selectKitss();
  /// Takes the locks off the prop list's entries paid for here behind the video or bought with
  /// their coin buttons, while the video unlock panel stands for props.
  void selectPropss();

 protected:
  void awake() override;
};

/// The banner's language-pack key for a list: "selectdoll" ... "selectprop", or in the Chinese pack
/// the Chinese keys "选择角色" ... "选择道具".
std::string bannerKey(SHOP_TYPE t, bool chinese);

}  // namespace tumble
