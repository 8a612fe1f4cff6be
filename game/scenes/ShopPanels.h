#pragma once
// The shops' screens: the gameplay scene's item list with its entries, the unlock and coin popups
// on the "Canvas", the menu shop, and what every scene shows (the coin counter, the host overlay).
namespace tumble {

class GameController;
class MenuShopUI;
class MenuUIController;
class SceneObject;
class Transform;

/// Draw order of the UI roots of popups: over the screens and the coin counter.
inline constexpr int kPopupRootOrder = 60;

/// The coin counter and the host's overlay, made once for the whole process; every scene builder
/// calls this (the shop builders below do).
void ensureEveryScreenObjects();

/// The popup that opens on the event hub's "Tip" (hidden until then) under `canvas`, a UI root
/// over the screens: the message, a confirm button that runs the tip's action and a close button.
SceneObject& buildTipPopup(Transform& canvas);

/// The gameplay scene's shop under the HUD's "UI Root" (built before), wired to `gc`; also the
/// "Canvas" with the tip, no-video, not-enough-coins and video unlock popups.
void buildShopPanels(GameController& gc, Transform& uiRoot);

/// The menu shop under the menu's UI root; it replaces `menuPanel` while it is open. Show it with
/// one of its `ShowShop...` operations (the menu's shop button). Its captions go to `menu`'s texts,
/// which fill them when the menu starts.
MenuShopUI& buildMenuShop(Transform& uiRoot, SceneObject* menuPanel, MenuUIController* menu = nullptr);

}  // namespace tumble
