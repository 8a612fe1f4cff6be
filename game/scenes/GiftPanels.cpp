/*
 * Assembles the menu's gift box, bonus offer and free-coins popups, the timers that raise them and
 * the button in the menu. `buildGiftScreens` makes the popups first and then links them, since the
 * gift box needs the bonus offer as its prize and the timers need finished panels. The popups
 * share one frame from `popup`, and the closed gift drawing serves both the box and the button.
 * Clicks run through `calls` into the component that owns the action, or through `closes`, which
 * shrinks a card before hiding its popup.
 */
#include "game/scenes/GiftPanels.h"

#include <functional>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UISprite.h"
#include "game/data/LanguagePack.h"
#include "game/scenes/HudWidgets.h"
#include "game/ui/GiftBtn.h"
#include "game/ui/GiftEnd.h"
#include "game/ui/GiftMgr.h"
#include "game/ui/GlobalGiftPopupManager.h"
#include "game/ui/GlobalPopupManager.h"
#include "game/ui/LookVideo.h"
#include "game/ui/MenuPanels.h"
#include "game/ui/MenuUIController.h"
#include "game/ui/ModalGate.h"
#include "game/ui/MyScript.h"
#include "game/ui/PanelScale.h"
#include "game/ui/UIAnimator.h"

namespace tumble {

using namespace hud;

namespace {


// Real seconds of a quiet menu between two popups of each timer.
constexpr float kGiftTimerSeconds = 30;
constexpr float kFreeCoinsTimerSeconds = 45;
// The gift box's card sits this far above the middle, so the toast of its 500 coins near the
// bottom of the screen leaves its one Close button clear.
constexpr float kGiftBoxRaise = 60;

/// A little shake of the closed gift, then a rest: fractions of a turn over 1.4 s.
AnimationCurve wobble() {
  // The curve starts and ends at 0, so it repeats without a jump, and its second half, from 0.7 to
  // 1.4, is the rest. The largest swing is 0.035 of a turn, about 12.6 degrees. Callers pass 1.4
  // as the animation time to match the last key.
  return AnimationCurve(
      {{0, 0}, {0.12f, 0.035f}, {0.3f, -0.035f}, {0.45f, 0.025f}, {0.58f, -0.015f}, {0.7f, 0}, {1.4f, 0}});
}

// `angle` is in degrees about Z. The sprite is returned so that a caller can adjust it further, as
// the rays do with their pivot.
UISprite& picture(Transform& parent, const std::string& name, const std::string& sprite, Vec2 at, Vec2 size,
                  float angle = 0) {
  SceneObject& o = node(name, parent, at);
  if (angle != 0) o.transform().setLocalRotation(Quat::fromZ(angle));
  UISprite& s = o.addComponent<UISprite>();
  s.setSprite(sprite);
  s.size = size;
  return s;
}

/// Keeps `o` turning endlessly by `curve`, restarting each time it is shown (an open-gift animator
/// with no opened picture to swap to).
UIAnimator& turnWhileShown(SceneObject& o, AnimationCurve curve, float animTime, float speed) {
  UIAnimator& a = o.addComponent<UIAnimator>();
  a.RotateGames = {&o};
  a.rotationCurve = std::move(curve);
  a.animTime = animTime;
  a.animationSpeed = speed;
  a.openGift = true;
  // The pair is the closed picture followed by the opened one, as in `buildGiftBox`; the empty
  // second entry means that `o` is never exchanged for another.
  a.gifts = {Ref<SceneObject>(&o), Ref<SceneObject>()};
  return a;
}

/// The closed gift: a box with a ribbon, a lid and a bow.
SceneObject& closedGift(Transform& parent) {
  // All the parts are placed relative to this one node, so the gift can be moved, turned or scaled
  // as a whole; the free-coins button relies on that. The box reaches up to y = 20 and the lid
  // down to 14, an overlap of 6 that hides the seam.
  SceneObject& gift = node("Closed", parent);
  Transform& t = gift.transform();
  picture(t, "Box", "gift_box", {0, -26}, {120, 92});
  picture(t, "Ribbon", "gift_ribbon", {0, -26}, {24, 92});
  picture(t, "Lid", "gift_lid", {0, 32}, {140, 36});
  picture(t, "LidRibbon", "gift_ribbon", {0, 32}, {24, 36});
  picture(t, "Bow", "gift_bow", {0, 66}, {88, 44});
  picture(t, "Knot", "gift_knot", {0, 58}, {24, 24});
  return gift;
}

/// The opened gift: turning rays, the box with its lid thrown off and coins springing out.
SceneObject& openedGift(Transform& parent) {
  SceneObject& gift = node("Opened", parent);
  Transform& t = gift.transform();
  SceneObject& rays = node("Rays", t, {0, 10});
  for (int i = 0; i < 8; ++i) {
    UISprite& ray = picture(rays.transform(), "Ray" + std::to_string(i), "gift_ray", {}, {40, 130}, i * 45.0f);
    // The pivot at the bottom centre makes each ray point outward from the shared middle, at 0, 45
    // and so on up to 315 degrees. With a central pivot, opposite rays would cover each other and
    // only four bars would show.
    ray.pivot = {0.5f, 0};
  }
  // A straight curve from 0 to one whole turn: the end looks the same as the start, so the repeat
  // cannot be seen.
  turnWhileShown(rays, AnimationCurve::linear(0, 0, 1, 1), 1, 0.125f);
  picture(t, "Glow", "gift_glow", {0, 10}, {200, 200});
  picture(t, "Coin1", "hud_coin", {-34, 48}, {38, 38});
  picture(t, "Coin2", "hud_coin", {8, 74}, {42, 42});
  picture(t, "Coin3", "hud_coin", {42, 44}, {36, 36});
  picture(t, "Box", "gift_box", {0, -26}, {120, 92});
  picture(t, "Ribbon", "gift_ribbon", {0, -26}, {24, 92});
  // The lid and the bow share the same 28-degree tilt, and the bow is shifted up and to the left
  // of the lid, so they look like one piece flung off the box.
  picture(t, "Lid", "gift_lid", {-70, 70}, {140, 36}, 28);
  picture(t, "Bow", "gift_bow", {-86, 106}, {70, 35}, 28);
  return gift;
}

// `root` is what gets shown and hidden, dim layer included; `card` carries the content and is the
// part that scales. Both are references to scene objects, which this struct does not own.
struct Popup {
  SceneObject& root;
  SceneObject& card;
};

/// A hidden-later popup under `layer`: a dim layer and a card with a title, growing in when shown;
/// one modal of the modal gate.
Popup popup(Transform& layer, const std::string& name, Vec2 cardSize, const std::string& title, float cardY = 0) {
  // The root is returned still active, so each builder has to arrange its hiding. The title stays
  // 44 units below the card's top for any card size: a height of 330 puts it at 165 - 44 = 121.
  SceneObject& root = group(name, layer);
  markPanel(root);
  dimmer(root.transform());
  SceneObject& card = node("Card", root.transform(), {0, cardY});
  panel(card, "ui_panel", cardSize);
  text(card.transform(), "Title", title, {0, cardSize.y / 2 - 44}, 36, kGold);
  addPanelScale(root, card);
  return {root, card};
}

/// Shrinks the popup's card away, then hides the popup.
std::function<void()> closes(const Popup& p) {
  // The root is hidden in the callback, after the shrink, because hiding it at once would cut the
  // animation off. The callback holds a `Ref` and tests it, since it runs some time after the
  // click.
  Ref<SceneObject> root(&p.root);
  return closeWithScale(p.root, [root] {
    if (root) root->setActive(false);
  });
}

// Wraps a member function as a `std::function`, which can be stored and combined with others, as
// the free-coins popup does. An empty `Ref` turns the call into nothing.
template <class T>
std::function<void()> calls(T& target, void (T::*op)()) {
  Ref<T> t(&target);
  return [t, op] {
    if (t) (t.get()->*op)();
  };
}

// Neither answer uses `closes`: both buttons call only into `GiftEnd`, which therefore also
// decides when the popup goes away. It is given the two `Button` components as well as their
// clicks.
GiftEnd& buildBonusOffer(Transform& layer) {
  Popup p = popup(layer, "GiftEndPanel", {580, 330}, tr("giftendtitle"));
  hidden(p.root);
  Transform& card = p.card.transform();
  GiftEnd& offer = p.root.addComponent<GiftEnd>();
  picture(card, "Coin", "hud_coin", {0, 30}, {70, 70});
  Label& message = text(card, "Message", tr("giftendmessage"), {0, -36}, 26, kInk);
  message.overflow = LabelOverflow::Wrap;
  message.size = {500, 36};
  SceneObject& no = withKey(
      button(card, "Btn1", tr("nothanks"), {210, 62}, calls(offer, &GiftEnd::SetBtn1), {-120, -112}, kGrey), "Escape");
  SceneObject& yes =
      button(card, "Btn2", tr("watchvideo"), {210, 62}, calls(offer, &GiftEnd::SetBtn2), {120, -112}, kGreen);
  offer.Btn1 = no.getComponent<Button>();
  offer.Btn2 = yes.getComponent<Button>();
  return offer;
}

// Returns the gift's component and passes the popup's root out through `panel`. A tap goes from
// the `Button` on the box to `GiftBtn::OpenGift`, and that component holds both pictures, the
// popup and the two animators it needs to react.
GiftBtn& buildGiftBox(Transform& layer, SceneObject*& panel) {
  Popup p = popup(layer, "GiftBoxPanel", {520, 480}, tr("giftboxtitle"), kGiftBoxRaise);
  panel = &hidden(p.root);
  p.root.addComponent<PanelGift>();  // tells the host the gift panel is up
  Transform& card = p.card.transform();

  SceneObject& box = node("Gift", card, {0, -6});
  box.addComponent<Widget>().size = {220, 240};
  GiftBtn& gift = box.addComponent<GiftBtn>();
  SceneObject& opened = openedGift(box.transform());
  SceneObject& closed = closedGift(box.transform());
  // The hint is a child of the closed gift, so it wobbles with it and disappears when the closed
  // picture is hidden.
  text(closed.transform(), "Hint", tr("giftboxhint"), {0, -110}, 24, kDimInk);
  gift.openUI = &opened;
  gift.closeUI = &closed;
  gift.giftPanel = &p.root;

  UIAnimator& turning = box.addComponent<UIAnimator>();
  turning.RotateGames = {&closed};
  turning.rotationCurve = wobble();
  turning.animTime = 1.4f;
  turning.openGift = true;
  // The order matters: closed first, opened second. Only the closed picture is listed in
  // `RotateGames`, so the opened one does not wobble.
  turning.gifts = {Ref<SceneObject>(&closed), Ref<SceneObject>(&opened)};
  gift.animatorGift = &turning;

  SceneObject& gem = node("Gem", card, {0, 124});
  picture(gem.transform(), "Picture", "gift_gem", {}, {40, 46});
  picture(gem.transform(), "Sparkle", "gift_sparkle", {16, 18}, {22, 22});
  UIAnimator& spin = gem.addComponent<UIAnimator>();
  spin.rotationSpeed = 160;
  // The spin is started here on the gem's node, so the picture and its sparkle turn together
  // around the node's centre.
  spin.StartRotation(&gem);
  gift.animatorGem = &spin;

  Button& tapToOpen = box.addComponent<Button>();
  tapToOpen.onClick.add(calls(gift, &GiftBtn::OpenGift));
  // The opened gift is the prize on show, not a button out of use.
  tapToOpen.disabledColor = Color::white();
  withKey(button(card, "Close", tr("close"), {190, 60}, closes(p), {0, -196}, kGrey), "Escape");
  return gift;
}

GiftMgr& buildFreeCoinsPopup(Transform& layer, SceneObject*& panel) {
  Popup p = popup(layer, "GiftPopup", {580, 360}, tr("giftpopuptitle"));
  panel = &p.root;
  Transform& card = p.card.transform();
  p.root.addComponent<MyScript>().mode = 0;
  // The root leaves this function active, unlike the other two popups. This flag has the modal
  // panel hide it as it starts, so the popup goes through its start before it disappears. The
  // `ModalPanel` must already be on the root, which is why `popup` has to run first.
  p.root.getComponent<ModalPanel>()->hidesAsItStarts = true;
  GiftMgr& coins = p.root.addComponent<GiftMgr>();
  picture(card, "Coin1", "hud_coin", {-40, 40}, {64, 64});
  picture(card, "Coin2", "hud_coin", {40, 40}, {64, 64});
  picture(card, "Coin3", "hud_coin", {0, 62}, {70, 70});
  Label& message = text(card, "Message", tr("giftpopupmessage"), {0, -30}, 26, kInk);
  message.overflow = LabelOverflow::Wrap;
  message.size = {520, 36};
  std::function<void()> close = closes(p);
  std::function<void()> take = calls(coins, &GiftMgr::getGift);
  // Takes the reward step first, while the popup is still up, and then closes it. Both functions
  // are captured by value because the locals end with this builder, long before a click. `close`
  // is used again for the Close button.
  auto watch = [take, close] {
    take();
    close();
  };
  button(card, "Watch", tr("watchvideo"), {210, 62}, watch, {120, -120}, kGreen);
  withKey(button(card, "Close", tr("close"), {210, 62}, close, {-120, -120}, kGrey), "Escape");
  return coins;
}

LookVideo& buildFreeCoinsButton(Transform& spot) {
  SceneObject& o = node("FreeCoins", spot);
  panel(o, "hud_chip", {130, 140});
  LookVideo& look = o.addComponent<LookVideo>();
  SceneObject& icon = closedGift(o.transform());
  // At 0.55 the 140-unit lid is 77 wide and fits the 130-unit chip. Raised by 16, the gift spans
  // from about -24 to 64, clear of the caption at -52.
  icon.transform().setLocalScale({0.55f, 0.55f, 1});
  icon.transform().setLocalPosition({0, 16, 0});
  turnWhileShown(icon, wobble(), 1.4f, 0.8f);
  text(o.transform(), "Caption", tr("giftbutton"), {0, -52}, 22, kGold);
  // The button holds no pointer to the popup; the click only reaches `LookVideo`, so the two can
  // be built in either order.
  o.addComponent<Button>().onClick.add(calls(look, &LookVideo::VideoLook));
  return look;
}

}  // namespace

// The first two builders also fill the panel pointers in `s` through their reference arguments.
// Those pointers are copied into the timers further down, so the popups must be built before that.
GiftScreens buildGiftScreens(Transform& panelLayer, Transform& buttonSpot) {
  GiftScreens s;
  s.freeCoins = &buildFreeCoinsPopup(panelLayer, s.freeCoinsPopup);
  s.giftBox = &buildGiftBox(panelLayer, s.giftBoxPanel);
  s.bonusOffer = &buildBonusOffer(panelLayer);
  // Needs both popups to exist. The prize is the bonus offer's root object, the same one that the
  // gift timer lists below.
  s.giftBox->prizePanel = &s.bonusOffer->object();

  SceneObject& timers = node("GiftTimers", panelLayer);
  s.giftTimer = &timers.addComponent<GlobalGiftPopupManager>();
  // Both timers sit on one object. This one is given two panels to choose from, the other a single
  // panel.
  s.giftTimer->panels = {s.giftBoxPanel, &s.bonusOffer->object()};
  s.giftTimer->popupInterval = kGiftTimerSeconds;
  s.freeCoinsTimer = &timers.addComponent<GlobalPopupManager>();
  s.freeCoinsTimer->panels = {s.freeCoinsPopup};
  s.freeCoinsTimer->popupInterval = kFreeCoinsTimerSeconds;

  s.freeCoinsButton = &buildFreeCoinsButton(buttonSpot);
  return s;
}

GiftScreens addMenuGifts(MenuUIController& menu) {
  return buildGiftScreens(menu.panelLayer(), menu.slot(MenuSlot::Gift));
}

}  // namespace tumble
