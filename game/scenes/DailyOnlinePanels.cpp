/*
 * Builds the daily and the online reward, each as a dialog in the menu's panel layer with an
 * opening button in a menu slot, and returns their two controllers. The buttons are bound to
 * methods of DailyRewardUI and OnlineBonusUI, which reach the labels and dialogs through the
 * pointers filled in here. Translated captions go to the menu's list with their keys. One local
 * caption pointer is reused from button to button, so it has to be stored before the next button
 * call overwrites it.
 */
#include "game/scenes/DailyOnlinePanels.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITweens.h"
#include "game/data/RewardSettings.h"
#include "game/scenes/HudWidgets.h"
#include "game/ui/DailyRewardUI.h"
#include "game/ui/LoginItem.h"
#include "game/ui/MenuUIController.h"
#include "game/ui/ModalGate.h"
#include "game/ui/OnlineBonusController.h"
#include "game/ui/OnlineBonusUI.h"

namespace tumble {

using namespace hud;

namespace {

constexpr Vec2 kDaySize{128, 176};
constexpr Vec2 kBonusButton{156, 84};
// How much the ready bonus's countdown grows as it pulses.
constexpr float kPulse = 1.2f;
// Day tiles are 128 wide, which leaves 12 between them.
constexpr float kDayStep = 140;

LoginItem& dayItem(Transform& row, int day, DailyRewardUI& daily) {
  // Subtracting 2.5 centres six tiles on the row: day 0 sits at -350 and day 5 at 350. Another
  // number of days needs another middle.
  SceneObject& o = node("Day" + std::to_string(day), row, {(day - 2.5f) * kDayStep, 0});
  LoginItem& item = o.addComponent<LoginItem>();
  item.sprName = &panel(o, LoginItem::kOtherDaySprite, kDaySize);
  o.addComponent<UICollider>();
  o.addComponent<Button>().onClick.add(bindTo(item, &LoginItem::ClickItem));
  // The day and amount labels start empty; the item keeps pointers to them so their text can be
  // set later.
  item.lbDay = &text(o.transform(), "Day", "", {0, 58}, 24, kInk);
  UISprite& coin = node("Coin", o.transform(), {0, 4}).addComponent<UISprite>();
  coin.setSprite("shop_coin");
  coin.size = {48, 48};
  item.lbCoin = &text(o.transform(), "Amount", "", {0, -52}, 26, kGold);
  item.menu = &daily;
  return item;
}

DailyRewardUI& buildDaily(MenuUIController& menu) {
  // The card is 900 wide and the six tiles span 700 + 128 = 828, leaving 36 at either side.
  SceneObject& card = dialogCard(menu.panelLayer(), "LoginRewardPanel", {kDayStep * 6 + 60, 440});
  // dialogCard returns the inner card; its parent is the whole dialog, which is what gets marked
  // as a panel and handed to the controller.
  SceneObject& dialog = *card.parent();
  markPanel(dialog);
  // The controller sits on the panel layer, not on the dialog, so hiding the dialog does not
  // switch off the component that has to open it again.
  DailyRewardUI& daily = menu.panelLayer().object().addComponent<DailyRewardUI>();
  daily.loginRewardPanel = &dialog;
  daily.listReward = rewardSettings().listReward;
  Transform& t = card.transform();
  menu.captions.emplace_back(&text(t, "Title", "", {0, 176}, 36, kGold), "dailyloginreward");
  SceneObject& row = node("Days", t, {0, 30});
  // Tiles are added in day order, so a tile's index in the list is its day, counted from 0.
  for (int d = 0; d < DailyRewardUI::kDays; ++d) daily.listLoginItem.emplace_back(&dayItem(row.transform(), d, daily));
  Label* caption = nullptr;
  button(t, "CollectX10", "", {300, 66}, bindTo(daily, &DailyRewardUI::CollectX2Reward), {-130, -160}, kOrange,
         &caption);
  menu.captions.emplace_back(caption, "collectx10");
  withKey(
      button(t, "Close", "", {200, 66}, bindTo(daily, &DailyRewardUI::HideDailyPanel), {170, -160}, kGrey, &caption),
      "Escape");
  menu.captions.emplace_back(caption, "close");

  button(menu.slot(MenuSlot::DailyReward), "DailyButton", "", {156, 84}, bindTo(daily, &DailyRewardUI::OpenGift), {},
         kGreen, &caption);
  menu.captions.emplace_back(caption, "dailybutton");
  // The pointer still refers to the daily button's caption, the last button made.
  caption->fontSize = 26;
  return daily;
}

OnlineBonusUI& buildOnline(MenuUIController& menu) {
  // Made only when there is no instance yet, so building the menu again does not add a second
  // controller.
  if (!OnlineBonusController::instance())
    SceneObject::create("OnlineBonusController").addComponent<OnlineBonusController>();
  SceneObject& card = dialogCard(menu.panelLayer(), "PanelOnlineBonus", {600, 340});
  markPanel(*card.parent());
  Transform& t = card.transform();

  // The button carries the countdown; the pulse plays on it once the bonus is ready.
  Label* caption = nullptr;
  // The click handler is left empty because its target, the OnlineBonusUI, is a component of this
  // very button and does not exist yet; it is added below.
  SceneObject& b = button(menu.slot(MenuSlot::OnlineBonus), "OnlineBonusButton", "", kBonusButton, {}, {}, kBlue,
                          &caption);
  caption->fontSize = 20;
  caption->transform().setLocalPosition({0, 18, 0});
  menu.captions.emplace_back(caption, "onlinereward");
  Label& time = text(b.transform(), "Time", "", {0, -16}, 26, kGold);
  // Pulsing, the countdown stays inside its button: "Reward ready!" takes a smaller font.
  time.maxWidth = (kBonusButton.x - 16) / kPulse;
  // The width limit is (156 - 16) / 1.2, about 116.7, which grows to 140 at the peak of the pulse
  // and still fits the 156 of the button.
  time.minFontSize = 12;
  auto& pulse = time.object().addComponent<TweenScale>();
  pulse.from = {1, 1, 1};
  pulse.to = {kPulse, kPulse, 1};
  pulse.duration = 0.35f;
  pulse.style = UITweenStyle::PingPong;
  // Lets the pulse play on while the game's time scale is 0.
  pulse.ignoreTimeScale = true;
  // Off at first; OnlineBonusUI gets the tween below and can switch it on.
  pulse.setEnabled(false);

  OnlineBonusUI& online = b.addComponent<OnlineBonusUI>();
  b.getComponent<Button>()->onClick.add(bindTo(online, &OnlineBonusUI::OpenPanelOnlineBonus));
  online.panelOnlineBonus = card.parent();
  online.lbTime = &time;
  online.tween = &pulse;
  online.lbTitle = &text(t, "Title", "", {0, 130}, 36, kGold);
  online.lbAmount = &text(t, "Amount", "", {0, 62}, 32, kInk);
  Label& get = text(t, "Get", "", {0, 6}, 24, kDimInk);
  get.overflow = LabelOverflow::Wrap;
  get.size = {520, 30};
  online.lbGet = &get;
  button(t, "Claim", "", {170, 64}, bindTo(online, &OnlineBonusUI::TakeReward), {-185, -100}, kGreen, &caption);
  // Both claim captions go to OnlineBonusUI and not to the menu's captions, so setting their text
  // is left to it.
  online.lbClaim = caption;
  button(t, "ClaimTwo", "", {170, 64}, bindTo(online, &OnlineBonusUI::TakeRewardx2), {0, -100}, kOrange, &caption);
  online.lbClaimTwo = caption;
  withKey(button(t, "Close", "", {170, 64}, bindTo(online, &OnlineBonusUI::ClosePanel), {185, -100}, kGrey, &caption),
          "Escape");
  menu.captions.emplace_back(caption, "close");
  return online;
}

}  // namespace

DailyOnlineScreens addDailyAndOnlineRewards(MenuUIController& menu) {
  DailyOnlineScreens screens;
  screens.daily = &buildDaily(menu);
  screens.online = &buildOnline(menu);
  return screens;
}

}  // namespace tumble
