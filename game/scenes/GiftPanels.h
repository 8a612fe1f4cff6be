#pragma once
// The menu's gift popups and the button that opens them:
//   - the gift box panel: a wobbling gift under a spinning gem; tapping it gives 500 coins or the
//     bonus offer;
//   - the bonus offer (`GiftEnd`): 10000 coins for a video, or no thanks;
//   - the free-coins popup (`MyScript` mode 0, opened by "ActivateObject"): 20000 coins for a video;
//   - two random timers: after 30 quiet real seconds the gift box or the bonus offer, after 45 the
//     free-coins popup, each waiting while its popup waits or is open;
//   - the free-coins button (`LookVideo`), a small wobbling gift that raises "ActivateObject".
// Every popup is a modal of the modal gate (one at a time), grows in, and the gift box shrinks away
// with the panel animator, also to make way for its prize.
namespace tumble {

class GiftBtn;
class GiftEnd;
class GiftMgr;
class GlobalGiftPopupManager;
class GlobalPopupManager;
class LookVideo;
class MenuUIController;
class SceneObject;
class Transform;

struct GiftScreens {
  SceneObject* giftBoxPanel = nullptr;
  GiftBtn* giftBox = nullptr;
  GiftEnd* bonusOffer = nullptr;
  SceneObject* freeCoinsPopup = nullptr;
  GiftMgr* freeCoins = nullptr;
  GlobalGiftPopupManager* giftTimer = nullptr;
  GlobalPopupManager* freeCoinsTimer = nullptr;
  LookVideo* freeCoinsButton = nullptr;
};

/// Builds the popups (hidden) under `panelLayer`, a full-screen layer over the menu, and the
/// free-coins button at `buttonSpot`.
GiftScreens buildGiftScreens(Transform& panelLayer, Transform& buttonSpot);

/// The gift screens in the menu: the popups in its layer of panels, the button in its gift spot.
GiftScreens addMenuGifts(MenuUIController& menu);

}  // namespace tumble
