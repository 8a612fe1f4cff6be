#pragma once
// The menu's shop: one category of priced items at a time (free items are not sold, so not
// listed), each bought with coins. It replaces the main menu panel while it is open.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/Enums.h"

namespace tumble {

class GameFlowData;
class Grid;
class PlayerPersistentData;
class SceneObject;
class ScrollView;
class ShopItemMenu;
class Transform;

class MenuShopUI : public Behaviour {
 public:
  /// Builds one entry under the grid (the entry template).
  using EntryTemplate = std::function<ShopItemMenu&(Transform& grid)>;

  Ref<GameFlowData> gameFlowData;
  Ref<PlayerPersistentData> playerPersistentData;
  SHOP_TYPE t = SHOP_TYPE::DOLL;
  Ref<Grid> grid;
  EntryTemplate shopItemUITemplate;
  Ref<SceneObject> shopdialog;
  Ref<SceneObject> menuPanel;
  /// The purchase in progress.
  std::string iString;
  int iPrice = 0;
  Ref<ShopItemMenu> iProccessing;
  /// A category tab with its two looks, one shown at a time.
  struct CategoryTab {
    Ref<SceneObject> button, selectedLook, otherLook;
  };
  /// DOLL, VEHICLE, KIT, PROP.
  std::vector<CategoryTab> buttonsCategory;
  /// The scroll view around the grid, put back to its start when a list is laid out.
  Ref<ScrollView> scrollView;

  void ShowShopChar();
  void ShowShopVehicle();
  void ShowShopItem();
  void ShowShopProp();
  void showList(SHOP_TYPE t);
  void SetButton(int id);
  void resetPos();
  void showUnlockDiaglog(const std::string& itemString, int price, ShopItemMenu* entry);
  void unlock();
  void unlockItem(const std::string& itemString, int price, ShopItemMenu* entry);
  void hide();
  void ClearGrid();

 protected:
  void awake() override;

 private:
  void showCategory(SHOP_TYPE type, int button);
  Routine resetPosNextFrame();
};

}  // namespace tumble
