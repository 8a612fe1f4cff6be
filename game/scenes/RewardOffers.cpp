/*
 * Adds the buttons and dialogs that offer rewards, in the menu, beside the prop placement and on
 * the end screen. Each function builds the widgets, attaches the host component that carries the
 * offer out, and binds taps to it. Many buttons are made with an empty action, because the
 * component lives on the button itself and can be bound only once both exist. Grants come back
 * through a component's `granted` event, which shows a toast.
 */
#include "game/scenes/RewardOffers.h"

#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/UISprite.h"
#include "game/data/LanguagePack.h"
#include "game/host/Constant.h"
#include "game/host/GetBSc.h"
#include "game/host/GetReward.h"
#include "game/host/RewardShow_Btn.h"
#include "game/host/UnlockBtnPanel.h"
#include "game/host/VideoCoins.h"
#include "game/scenes/HudWidgets.h"
#include "game/ui/LevelItemUI.h"
#include "game/ui/MenuUIController.h"
#include "game/ui/ModalGate.h"
#include "game/ui/PanelScale.h"
#include "game/ui/PlayerNotice.h"

namespace tumble {

using namespace hud;

namespace {

/// The item a random offer gave: "New doll: Stuntman".
std::string grantedItem(RewardMode mode, int id) {
  // Indexed by the mode's numeric value, so the order here has to match the order of RewardMode.
  static const SHOP_TYPE types[] = {SHOP_TYPE::DOLL, SHOP_TYPE::PROP, SHOP_TYPE::VEHICLE};
  return itemGranted(types[static_cast<size_t>(mode)], id);
}

// The text wraps at `width`; the callers pass 80 less than their card's width, which leaves 40
// units on each side.
Label& message(Transform& card, const std::string& t, Vec2 at, float width) {
  Label& l = text(card, "Message", t, at, 28, kInk);
  l.overflow = LabelOverflow::Wrap;
  l.size = {width, 40};
  return l;
}

constexpr Vec2 kOfferButton{210, 70};

/// The random-item offers: one menu button per kind, each gone once its kind is complete, and one
/// panel that asks for the video of the kind chosen.
void buildRandomOffers(MenuUIController& menu, Transform& menuPanel) {
  // dialogCard returns the card, so the dialog is its parent. The reward component sits on the
  // dialog, and closing hides the dialog with its dim layer, not just the card.
  SceneObject& card = dialogCard(menu.panelLayer(), "RandomRewardPanel", {620, 320});
  SceneObject& dialog = *card.parent();
  markPanel(dialog);
  GetReward& reward = dialog.addComponent<GetReward>();
  reward.game = &dialog;
  // The host tips the grant in Chinese where it shows tips; elsewhere the game says what came.
  reward.granted.add([](RewardMode mode, int id) {
    if (!Constant::callsHost()) toast(grantedItem(mode, id));
  });
  Label& title = text(card.transform(), "Title", "", {0, 118}, 34, kGold);
  menu.captions.emplace_back(&title, "freegift");
  Label& ask = message(card.transform(), "", {0, 40}, 540);

  // The kind last chosen, shared by the three menu buttons that write it and the Watch button that
  // reads it. It is on the heap because the taps come long after this function has returned.
  auto chosen = std::make_shared<RewardMode>(RewardMode::DOLL);
  Ref<GetReward> r(&reward);
  Label* caption = nullptr;
  button(
      card.transform(), "Watch", "", {220, 66},
      [r, chosen] {
        if (!r) return;
        // For example, tapping FreeProp stores PROP and shows its question; Watch then calls
        // GetProp.
        switch (*chosen) {
          case RewardMode::DOLL:
            r->GetRandomRole();
            break;
          case RewardMode::PROP:
            r->GetProp();
            break;
          case RewardMode::VEHICLE:
            r->GetVehicle();
            break;
        }
      },
      {-130, -90}, kGreen, &caption);
  menu.captions.emplace_back(caption, "watchvideo");
  // Closing only hides the dialog; the chosen kind stays until another menu button replaces it.
  Ref<SceneObject> d(&dialog);
  withKey(button(
              card.transform(), "Close", "", {220, 66},
              [d] {
                if (d) d->setActive(false);
              },
              {130, -90}, kGrey, &caption),
          "Escape");
  menu.captions.emplace_back(caption, "nothanks");

  struct Kind {
    RewardMode mode;
    const char* name;
    const char* captionKey;
    const char* askKey;
  };
  const Kind kinds[] = {{RewardMode::DOLL, "FreeDoll", "freedoll", "freedollask"},
                        {RewardMode::PROP, "FreeProp", "freeprop", "freepropask"},
                        {RewardMode::VEHICLE, "FreeVehicle", "freevehicle", "freevehicleask"}};
  Ref<Label> askRef(&ask);
  // The buttons are 70 high and 84 apart, at y = 30, -54 and -138, which leaves 14 units between
  // them. The free coins button stands above them at 120.
  float y = 30;
  for (const Kind& k : kinds) {
    SceneObject& b = anchoredButton(menuPanel, k.name, "", kOfferButton, {}, {1, 0.5f}, {-130, y}, kBlue, &caption);
    menu.captions.emplace_back(caption, k.captionKey);
    RewardShow_Btn& show = b.addComponent<RewardShow_Btn>();
    show.mode = k.mode;
    show.Show = &dialog;
    Ref<RewardShow_Btn> s(&show);
    // The mode and key are copied because `k` refers to a local array that is gone by the time of
    // a tap.
    RewardMode mode = k.mode;
    std::string askKey = k.askKey;
    b.getComponent<Button>()->onClick.add([s, askRef, chosen, mode, askKey] {
      *chosen = mode;
      // The question is looked up at each tap, so it follows the current language, and it is set
      // before ShowReward is called.
      if (askRef) askRef->setText(tr(askKey.c_str()));
      if (s) s->ShowReward();
    });
    y -= 84;
  }
}

// Does nothing unless the level list was built first. The box is found by name, so renaming "Box"
// in the level list would drop this button without any error.
void buildLevelUnlockOffer(MenuUIController& menu) {
  if (!menu.levelPanel || !menu.levelGrid) return;
  SceneObject* box = menu.levelPanel->find("Box");
  if (!box) return;
  const float width = box->getComponent<UISprite>() ? box->getComponent<UISprite>()->size.x : 1000;
  Label* caption = nullptr;
  // Beside the close button: the top right is under the coin counter.
  SceneObject& offer = button(box->transform(), "UnlockAllLevels", "", {250, 58}, {}, {-width / 2 + 200, 258},
                              kOrange, &caption);
  menu.captions.emplace_back(caption, "unlockalllevels");
  Ref<Grid> grid = menu.levelGrid;
  // The covers are gathered on each call, since entries can be added to the grid later. The result
  // has one element per grid child, in order, with null for a child without a LevelItemUI, such as
  // the entry that creates a level; if the grid is gone it is empty.
  offer.addComponent<UnlockBtnPanel>().covers = [grid] {
    std::vector<SceneObject*> covers;
    if (grid)
      for (auto& entry : grid->object().children()) {
        LevelItemUI* item = entry->getComponent<LevelItemUI>();
        covers.push_back(item ? item->locker.get() : nullptr);
      }
    return covers;
  };
}

}  // namespace

// Dereferences `menu.menuPanel` without a check, so the main menu has to exist before this is
// called.
void addMenuRewardOffers(MenuUIController& menu) {
  Transform& menuPanel = menu.menuPanel->transform();
  Label* caption = nullptr;
  SceneObject& coins =
      anchoredButton(menuPanel, "FreeCoins", "", kOfferButton, {}, {1, 0.5f}, {-130, 120}, kGreen, &caption);
  menu.captions.emplace_back(caption, "freecoins");
  ShowRewardTip& freeCoins = coins.addComponent<ShowRewardTip>();
  freeCoins.granted.add([](int) {
    if (!Constant::callsHost()) toast(tr("congrats10000"));
  });
  coins.getComponent<Button>()->onClick.add(bindTo(freeCoins, &ShowRewardTip::GetCoins));
  buildRandomOffers(menu, menuPanel);
  buildLevelUnlockOffer(menu);
}

// The GetBSc component on the dialog ties the pieces together: the button in `propGroup` calls
// Open, Watch calls SetBtn2 and Close calls SetBtn1. The captions are translated once, while
// building, and are not listed for a later language change.
void addTntOffer(Transform& propGroup, Transform& uiRoot) {
  SceneObject& card = dialogCard(uiRoot, "TntOfferPanel", {600, 300});
  markPanel(*card.parent());
  GetBSc& offer = card.parent()->addComponent<GetBSc>();
  offer.panel = card.parent();
  message(card.transform(), tr("tntofferask"), {0, 50}, 520);
  button(card.transform(), "Watch", tr("watchvideo"), {220, 66}, bindTo(offer, &GetBSc::SetBtn2), {-130, -80}, kGreen);
  withKey(button(card.transform(), "Close", tr("nothanks"), {220, 66}, bindTo(offer, &GetBSc::SetBtn1), {130, -80}, kGrey),
          "Escape");
  // Above the prop placement's clear button at the bottom left.
  anchoredButton(propGroup, "TntOffer", tr("freetnt"), {156, 60}, bindTo(offer, &GetBSc::Open), {0, 0}, {98, 124},
                 kOrange);
}

void addEndScreenFreeCoins(Transform& endCard) {
  Label* caption = nullptr;
  // In the card's top left corner, across from the new-best badge.
  SceneObject& b = button(endCard, "FreeCoins", tr("freecoins"), {150, 46}, {}, {-234, 205}, kGreen, &caption);
  caption->fontSize = 20;
  GetGold& gold = b.addComponent<GetGold>();
  // This toast appears whether or not the host is called, unlike those of the menu offers.
  gold.granted.add([](int coins) { toast(coinsGranted(coins)); });
  b.getComponent<Button>()->onClick.add(bindTo(gold, &GetGold::VideoEndGetGold));
}

}  // namespace tumble
