/*
 * Assembles the menu's interface and connects it to one MenuUIController. buildMenuScreens creates
 * the controller and its language component first, then the main menu, the level list and the
 * shop, and only then calls the functions that add gifts, rewards and channel buttons. That order
 * matters, because the later steps use panels, slots and the grid that the earlier ones store in
 * the controller. Captions are mostly built empty and listed in `menu.captions` with a language
 * key. The tip popup goes on a separate UI root with its own draw order.
 */
#include "game/scenes/MenuScreens.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "game/scenes/AchievementsPanel.h"
#include "game/scenes/DailyOnlinePanels.h"
#include "game/scenes/ChannelButtons.h"
#include "game/scenes/GiftPanels.h"
#include "game/scenes/HudWidgets.h"
#include "game/scenes/RewardOffers.h"
#include "game/scenes/LevelListPanel.h"
#include "game/scenes/ShopPanels.h"
#include "game/ui/MenuMultilang.h"
#include "game/ui/MenuPanels.h"
#include "game/ui/MenuShopUI.h"
#include "game/ui/MenuUIController.h"

namespace tumble {

using namespace hud;

namespace {

constexpr const char* kTitle = "TUMBLE";

/// The game's name in tumbling letters: each letter tipped its own way over a tilted banner, with
/// a dark copy beneath for depth.
void buildTitle(Transform& parent) {
  SceneObject& title = node("Title", parent);
  title.addComponent<Widget>().anchorTo({0, 1}, {330, -118});
  SceneObject& banner = node("Banner", title.transform());
  panel(banner, "ui_panel", {560, 150}, Color{1, 1, 1, 0.92f});
  banner.transform().setLocalEulerAngles({0, 0, 3});
  // Letters are centred on the title: with six of them, 78 apart, the first is at x = -195 and the
  // last at 195. The tilt and lift tables hold six values and are read modulo 6, so a longer word
  // repeats them instead of reading past the end.
  const std::string word = kTitle;
  const float step = 78, tilt[] = {-9, 6, -4, 8, -7, 5}, lift[] = {4, -6, 8, -3, 6, -5};
  for (size_t i = 0; i < word.size(); ++i) {
    Vec2 at{(static_cast<float>(i) - (word.size() - 1) / 2.0f) * step, lift[i % 6]};
    SceneObject& letter = node(std::string("Letter ") + word[i], title.transform(), at);
    letter.transform().setLocalEulerAngles({0, 0, tilt[i % 6]});
    // Shade and face are children of the tipped letter node, so they turn together and the shadow
    // keeps its offset. Faces alternate, gold first, then pink.
    text(letter.transform(), "Shade", std::string(1, word[i]), {5, -6}, 118, kDark);
    text(letter.transform(), "Face", std::string(1, word[i]), {}, 118, i % 2 ? kPink : kGold);
  }
}

/// A round switch whose picture the controller sets; its button has no look sprites, so it only
/// tints it when pressed and never puts another picture back.
UISprite& buildSwitch(Transform& parent, const char* name, Vec2 offset, void (MenuUIController::*toggle)(),
                      MenuUIController& menu) {
  SceneObject& o = node(name, parent);
  UISprite& picture = o.addComponent<UISprite>();
  picture.size = {84, 84};
  picture.anchorTo({1, 1}, offset);
  Ref<MenuUIController> m(&menu);
  // `toggle` is a member function pointer, so one builder serves both switches; the Ref makes a
  // tap harmless once the controller is gone.
  o.addComponent<Button>().onClick.add([m, toggle] {
    if (m) (m.get()->*toggle)();
  });
  return picture;
}

/// A free spot for another screen's buttons, kept at `anchor` + `offset` of the screen.
SceneObject& buildSlot(Transform& parent, const char* name, Vec2 anchor, Vec2 offset) {
  SceneObject& o = node(name, parent);
  Widget& spot = o.addComponent<Widget>();
  // With no size of its own, the slot is just a point, and whatever is put in it is placed
  // relative to that point.
  spot.size = {0, 0};
  spot.anchorTo(anchor, offset);
  return o;
}

// Each anchoredButton call overwrites `caption`, so the label has to be listed in `menu.captions`
// before the next button is made.
void buildMainMenu(SceneObject& menuPanel, MenuUIController& menu) {
  Transform& p = menuPanel.transform();
  buildTitle(p);
  Ref<MenuUIController> m(&menu);
  Label* caption = nullptr;
  anchoredButton(
      p, "PlayButton", "", {320, 116},
      [m] {
        if (m) m->ShowLevels();
      },
      {0.5f, 0}, {0, 96}, kGreen, &caption);
  caption->fontSize = 54;
  menu.captions.emplace_back(caption, "play");
  // The achievements panel adds what the button does, and shows it.
  SceneObject& achievements =
      anchoredButton(p, "AchievementsButton", "", {240, 84}, [] {}, {0.5f, 0}, {-320, 80}, kBlue, &caption);
  menu.captions.emplace_back(caption, "achievements");
  menu.achievementsButton = &hidden(achievements);

  // At 84 wide, the switches centred 62 and 162 from the right edge leave 20 units to the edge and
  // 16 between them.
  menu.sprSound = &buildSwitch(p, "SoundSwitch", {-62, -58}, &MenuUIController::Sound, menu);
  menu.sprSlow = &buildSwitch(p, "SlowSwitch", {-162, -58}, &MenuUIController::Slow, menu);

  // The free spots: rewards down the left edge, the channel buttons in a row under the title, the
  // language beside the switches.
  menu.slots[static_cast<size_t>(MenuSlot::DailyReward)] = &buildSlot(p, "DailyRewardSlot", {0, 0.5f}, {90, 40});
  // The array is indexed by the MenuSlot value, so every slot added to the enum needs its own spot
  // assigned here.
  menu.slots[static_cast<size_t>(MenuSlot::OnlineBonus)] = &buildSlot(p, "OnlineBonusSlot", {0, 0.5f}, {90, -80});
  menu.slots[static_cast<size_t>(MenuSlot::Gift)] = &buildSlot(p, "GiftSlot", {0, 0.5f}, {90, -200});
  menu.slots[static_cast<size_t>(MenuSlot::ChannelButtons)] = &buildSlot(p, "ChannelSlot", {0, 1}, {118, -242});
  menu.slots[static_cast<size_t>(MenuSlot::Language)] = &buildSlot(p, "LanguageSlot", {1, 1}, {-262, -58});
}

}  // namespace

MenuUIController& buildMenuScreens(AudioSource* music) {
  SceneObject& root = SceneObject::create("Menu UI Root");
  root.addComponent<UIRoot>();
  MenuUIController& menu = root.addComponent<MenuUIController>();
  // Set before the level list is built, since that hands its title label over only when menuLang
  // exists.
  menu.menuLang = &root.addComponent<MenuMultilang>();
  menu.uiRoot = &root;
  menu.bgMusic = music;

  SceneObject& menuPanel = group("MenuPanel", root.transform());
  menuPanel.addComponent<MenuPanel>();
  menu.menuPanel = &menuPanel;
  buildMainMenu(menuPanel, menu);
  buildLevelListPanel(root.transform(), menu);

  MenuShopUI& shop = buildMenuShop(root.transform(), &menuPanel, &menu);
  shop.object().addComponent<PanelShop>();
  Ref<MenuShopUI> s(&shop);
  Label* caption = nullptr;
  // Mirrors the achievements button on the other side of Play: 320 off the middle and 240 wide
  // leaves 40 units beside the 320-wide Play button. It is made here, not in buildMainMenu,
  // because its action needs the shop.
  anchoredButton(
      menuPanel.transform(), "ShopButton", "", {240, 84},
      [s] {
        if (s) s->ShowShopChar();
      },
      {0.5f, 0}, {320, 80}, kOrange, &caption);
  menu.captions.emplace_back(caption, "shop");

  // Created after the level list and the shop but before the add functions, which need a layer for
  // their dialogs.
  menu.layerOfPanels = &group("Panels", root.transform());
  addAchievementsPanel(menu);
  addMenuGifts(menu);
  // Needs the level list already built: the unlock offer is skipped when the level panel or grid
  // is missing.
  addMenuRewardOffers(menu);
  addDailyAndOnlineRewards(menu);
  addChannelButtons(menu);

  SceneObject& canvas = SceneObject::create("Menu Canvas");
  canvas.addComponent<UIRoot>().order = kPopupRootOrder;
  buildTipPopup(canvas.transform());
  return menu;
}

}  // namespace tumble
