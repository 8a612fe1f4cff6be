#include "game/scenes/ShopPanels.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITweens.h"
#include "game/data/LanguagePack.h"
#include "game/run/GameController.h"
#include "game/scenes/FaceShopPanel.h"
#include "game/scenes/HudWidgets.h"
#include "game/scenes/ListWidgets.h"
#include "game/scenes/LoadingCovers.h"
#include "game/ui/CoinNoPanel.h"
#include "game/ui/EventManager.h"
#include "game/ui/FaceDrop.h"
#include "game/ui/FaceShopUI.h"
#include "game/ui/HiddenUnderModals.h"
#include "game/ui/HostOverlay.h"
#include "game/ui/IngameMultilang.h"
#include "game/ui/IngameShopUI.h"
#include "game/ui/LocalizationText.h"
#include "game/ui/MenuMultilang.h"
#include "game/ui/MenuShopUI.h"
#include "game/ui/MenuUIController.h"
#include "game/ui/ModalGate.h"
#include "game/ui/MyScript.h"
#include "game/ui/PanelScale.h"
#include "game/ui/ShopCoinPanel.h"
#include "game/ui/ShopCoinUI.h"
#include "game/ui/ShopCoinUIImg.h"
#include "game/ui/ShopItemMenu.h"
#include "game/ui/ShopItemPicture.h"
#include "game/ui/ShopItemUI.h"

namespace tumble {

using namespace hud;

namespace {

// The coin counter sits over the screens, the popups over it, the host's overlay over all.
constexpr int kCoinCounterOrder = 50;

constexpr Vec2 kEntrySize{170, 190};
constexpr Vec2 kCell{184, 204};
constexpr int kPerLine = 5;
constexpr Vec2 kViewSize{kCell.x * kPerLine + 12, 400};
// The item lists' dialog: its top just below the coin counter at the top right, so the counter
// never covers its edge; a header row (title, tabs, close), the scrolling grid, a footer row.
constexpr Vec2 kDialogSize{kViewSize.x + 60, 540};
constexpr float kDialogY = -78;
constexpr float kHeaderY = kDialogSize.y / 2 - 38, kGridY = -6, kFooterY = -kDialogSize.y / 2 + 34;
// The menu shop's category tabs along the header: the four item kinds, then the faces.
constexpr Vec2 kTabSize{168, 58};
constexpr float kTabStep = 180, kFirstTabX = -2 * kTabStep;

void buildCoinCounter() {
  SceneObject& o = SceneObject::create("ShopCoinsUI");
  o.setTag(ShopCoinUI::kTag);
  o.addComponent<UIRoot>().order = kCoinCounterOrder;
  SceneObject& bar = node("Bar", o.transform());
  panel(bar, "ui_panel", {230, 58}, Color{1, 1, 1, 0.9f}).anchorTo({1, 1}, {-150, -132});
  SceneObject& coin = node("Coin", bar.transform(), {-84, 0});
  coin.addComponent<ShopCoinUIImg>();
  UISprite& coinPicture = coin.addComponent<UISprite>();
  coinPicture.setSprite("shop_coin");
  coinPicture.size = {40, 40};
  Label& label = text(bar.transform(), "Amount", "0", {18, 0}, 32, kGold);
  // A short hop and wobble each time the balance changes.
  auto& hop = label.object().addComponent<TweenPosition>();
  hop.from = {18, 16, 0};
  hop.to = {18, 0, 0};
  hop.duration = 0.45f;
  hop.ease = Ease::OutBounce;
  hop.ignoreTimeScale = true;
  auto& wobble = label.object().addComponent<TweenRotation>();
  wobble.from = {0, 0, -14};
  wobble.to = {0, 0, 0};
  wobble.duration = 0.45f;
  wobble.ease = Ease::OutQuad;
  wobble.ignoreTimeScale = true;
  ShopCoinUI& counter = o.addComponent<ShopCoinUI>();
  counter.lbCoin = &label;
  counter.bouncePosition = &hop;
  counter.bounceRotation = &wobble;
}

/// A bar at the right of a list's scrolling view at `viewAt` under `parent`, which shows that the
/// list goes on past the view (the vehicles do, by a row) and how far it has been scrolled.
void listScrollBar(Transform& parent, Vec2 viewAt, ScrollView& view) {
  SceneObject& o = node("ScrollBar", parent, {viewAt.x + kViewSize.x / 2 + 12, viewAt.y});
  ScrollBar& bar = o.addComponent<ScrollBar>();
  bar.size = {8, kViewSize.y - 16};
  bar.thumbColor = kGold;
  bar.view = &view;
}

/// The parts both entry kinds share: background, picture (child 0), lock (child 1), name (child 2).
template <class Entry>
Entry& buildEntry(Transform& grid, const char* name) {
  SceneObject& o = node(name, grid);
  panel(o, "shop_entry", kEntrySize);
  o.addComponent<UICollider>();
  Entry& entry = o.addComponent<Entry>();
  ShopItemPicture& picture = node("Picture", o.transform(), {0, 28}).addComponent<ShopItemPicture>();
  picture.size = {150, 116};
  SceneObject* price = nullptr;
  SceneObject& locker = lockBadge(o.transform(), kEntrySize, -72, {136, 38}, price);
  Label& itemName = text(o.transform(), "Name", "", {0, -42}, 22, kInk);
  Label& priceText = text(price->transform(), "Amount", "", {12, 0}, 22, kInk);
  entry.sprItem = &picture;
  entry.locker = &locker;
  entry.labelName = &itemName;
  entry.labelPrice = &priceText;
  entry.sprPrice = price->getComponent<UISprite>();
  return entry;
}

ShopItemUI& ingameEntry(Transform& grid) {
  ShopItemUI& entry = buildEntry<ShopItemUI>(grid, "ShopItem");
  Ref<ShopItemUI> e(&entry);
  entry.object().addComponent<Button>().onClick.add([e] {
    if (e) e->clickItem();
  });
  // The price button is the entry's coin button. Its sprite follows the balance; a button without
  // look sprites only tints it.
  entry.sprPrice->object().addComponent<Button>().onClick.add([e] {
    if (e) e->clickItemBtn();
  });
  return entry;
}

ShopItemMenu& menuEntry(Transform& grid) {
  ShopItemMenu& entry = buildEntry<ShopItemMenu>(grid, "ShopItem");
  Ref<ShopItemMenu> e(&entry);
  auto buy = [e] {
    if (e) e->clickItem();
  };
  entry.object().addComponent<Button>().onClick.add(buy);
  entry.sprPrice->object().addComponent<Button>().onClick.add(buy);
  return entry;
}

/// The text table's text of `key` on `label`, in the current language from the first frame on.
Label& tableText(Label& label, const char* key) {
  label.object().addComponent<LocalizationText>().key = key;
  return label;
}

/// A button captioned with the text table's text of `key`, with the toolkit's look; the popup it
/// serves sets (and may replace) its listeners.
SceneObject& tableButton(Transform& parent, const std::string& name, const char* key, Vec2 size, Vec2 at,
                         const ButtonLook& look, Label** caption = nullptr) {
  SceneObject& o = node(name, parent, at);
  panel(o, look.sprite, size);
  o.addComponent<Button>();
  Label& l = text(o.transform(), "Caption", "", {0, 2}, static_cast<int>(size.y * 0.4f));
  tableText(l, key);
  if (caption) *caption = &l;
  return o;
}

/// A popup of the shop's canvas (one modal of the modal gate): the whole panel (a dim layer and a
/// box), its box and the box's message.
struct ShopPopup {
  SceneObject& panel;
  Transform& box;
  Label& message;
};

/// The message is the text table's text of `key` (none: set by code).
ShopPopup shopPopup(Transform& canvas, const std::string& name, Vec2 size, const char* key) {
  SceneObject& o = node(name, canvas);
  markPanel(o);
  Widget& layer = o.addComponent<Widget>();
  layer.stretch();
  layer.depth = 10;  // over the canvas's buttons
  dimmer(o.transform());
  SceneObject& box = node("Box", o.transform());
  panel(box, "ui_panel", size);
  Label& l = text(box.transform(), "Message", "", {0, size.y / 2 - 90}, 28, kInk);
  if (key) tableText(l, key);
  l.overflow = LabelOverflow::Wrap;
  l.size = {size.x - 60, 40};
  return {o, box.transform(), l};
}

SceneObject& closeButton(Transform& parent, SceneObject& closes, const char* key, Vec2 at) {
  Ref<SceneObject> target(&closes);
  Label* caption = nullptr;
  SceneObject& b = button(
      parent, "Close", "", {190, 62},
      [target] {
        if (target) target->setActive(false);
      },
      at, kGrey, &caption);
  tableText(*caption, key);
  return b;
}

void buildCanvas(IngameShopUI& shop) {
  SceneObject& canvas = SceneObject::create(ShopCoinPanel::kCanvas);
  canvas.addComponent<UIRoot>().order = kPopupRootOrder;
  Transform& c = canvas.transform();

  // 0: the video offer the shop raises as "Tip".
  buildTipPopup(c);

  // 1: no video to show right now ("ActivateObject").
  ShopPopup noVideoPopup = shopPopup(c, "NoVideoPopup", {560, 260}, "novideo");
  SceneObject& noVideo = noVideoPopup.panel;
  withKey(closeButton(noVideoPopup.box, noVideo, "yes", {0, -70}), "Escape");
  noVideo.addComponent<MyScript>().mode = 0;
  noVideo.getComponent<ModalPanel>()->hidesAsItStarts = true;

  // 2: a notice another screen shows or hides by "SetGameState".
  SceneObject& notice = shopPopup(c, "NoticePopup", {560, 240}, "pleasewait").panel;
  notice.addComponent<MyScript>().mode = 2;
  notice.getComponent<ModalPanel>()->hidesAsItStarts = true;

  // 3: the coins top-up. Only the "+" opens it, whatever the balance, so it offers the coins
  // without saying that the player is short of them.
  ShopPopup coinNoPopup = shopPopup(c, "CoinNoPanel", {600, 300}, CoinNoPanel::kOfferKey);
  SceneObject& coinNo = hidden(coinNoPopup.panel);
  Transform& coinBox = coinNoPopup.box;
  SceneObject& yes = tableButton(coinBox, "Yes", "takecoins", {220, 62}, {-120, -90}, kGreen);
  withKey(closeButton(coinBox, coinNo, "later", {120, -90}), "Escape");
  coinNo.addComponent<CoinNoPanel>().yesBtn = yes.getComponent<Button>();

  // 4: the way to that top-up, beside the coin counter; gone while a popup or the pause panel is
  // up, so it neither draws over them nor opens a second popup.
  SceneObject& more = node("MoreCoins", c);
  Ref<SceneObject> coinNoRef(&coinNo);
  SceneObject& plus = anchoredButton(
      more.transform(), "Plus", "+", {58, 58},
      [coinNoRef] {
        if (coinNoRef) ModalGate::current().open(*coinNoRef);
      },
      {1, 1}, {-300, -132}, kGreen);
  more.addComponent<Widget>().stretch();
  more.addComponent<HiddenUnderModals>().target = &plus;

  // 5: the video unlock panel of the items paid for with coin buttons in this scene.
  ShopPopup unlockPopup = shopPopup(c, "ShopCoinPanel", {640, 320}, "unlockpaidoffer");
  SceneObject& unlock = hidden(unlockPopup.panel);
  Transform& unlockBox = unlockPopup.box;
  SceneObject& watchUnlock = tableButton(unlockBox, "Unlock", "watchvideo", {200, 62}, {-210, -100}, kGreen);
  SceneObject& pay = tableButton(unlockBox, "Coins", "paycoins", {200, 62}, {0, -100}, kBlue);
  SceneObject& closeUnlock = withKey(tableButton(unlockBox, "Close", "close", {180, 62}, {210, -100}, kGrey), "Escape");
  ShopCoinPanel& unlockPanel = unlock.addComponent<ShopCoinPanel>();
  unlockPanel.UnlockBtn = watchUnlock.getComponent<Button>();
  unlockPanel.JINBIBrn = pay.getComponent<Button>();
  unlockPanel.closeBtn = closeUnlock.getComponent<Button>();
  unlockPanel.Me = &unlock;
  shop.coinPanel = &unlockPanel;
}

}  // namespace

SceneObject& buildTipPopup(Transform& canvas) {
  // Its confirm button runs the offer's action.
  ShopPopup tipPopup = shopPopup(canvas, "TipPopup", {600, 300}, nullptr);
  SceneObject& tip = tipPopup.panel;
  Transform& tipBox = tipPopup.box;
  Label* watchCaption = nullptr;
  SceneObject& watch = tableButton(tipBox, "Watch", "watchvideo", {220, 62}, {-120, -90}, kGreen, &watchCaption);
  // The tip replaces the confirm button's listeners (its `btn` is the object's first button);
  // closing stays with a second button, which tints the caption so the two don't fight over one
  // colour.
  Ref<SceneObject> tipRef(&tip);
  addPanelScale(tip, tipBox.object());
  std::function<void()> hide = closeWithScale(tip, [tipRef] {
    if (tipRef) tipRef->setActive(false);
  });
  Button& closes = watch.addComponent<Button>();
  closes.target = watchCaption;
  closes.onClick.add(hide);
  Label* noThanks = nullptr;
  withKey(button(tipBox, "Close", "", {190, 62}, hide, {120, -90}, kGrey, &noThanks), "Escape");
  tableText(*noThanks, "nothanks");
  tip.getComponent<ModalPanel>()->hidesAsItStarts = true;
  MyScript& tipScript = tip.addComponent<MyScript>();
  tipScript.mode = 1;
  tipScript.text = &tipPopup.message;
  tipScript.btn = watch.getComponent<Button>();
  return tip;
}

void ensureEveryScreenObjects() {
  if (!ShopCoinUI::instance()) buildCoinCounter();
  HostOverlay::ensure();
  FaceDrop::ensure();
  if (!EventManager::instance()) SceneObject::create("EventManager").addComponent<EventManager>();
  ensureLoadingCovers();
}

void buildShopPanels(GameController& gc, Transform& uiRoot) {
  ensureEveryScreenObjects();
  SceneObject& root = uiRoot.object();

  SceneObject& shopObject = group("PanelShop", root.transform());
  IngameShopUI& shop = shopObject.addComponent<IngameShopUI>();
  shop.gameController = &gc;
  SceneObject& dialog = hidden(group("Dialog", shopObject.transform()));
  dialog.setTag(IngameShopUI::kPanelTag);
  markPanel(dialog, PanelKind::Screen);
  dimmer(dialog.transform());
  SceneObject& box = node("Box", dialog.transform(), {0, kDialogY});
  panel(box, "ui_panel", kDialogSize);
  shop.lbBanner = &text(box.transform(), "Banner", "", {0, kHeaderY}, 36, kGold);
  Ref<IngameShopUI> s(&shop);
  withKey(button(
              box.transform(), "Close", "X", {64, 64},
              [s] {
                if (s) s->hide();
              },
              {-kViewSize.x / 2 + 10, kHeaderY}, kGrey),
          "Escape");
  ScrollView* scroll = nullptr;
  // Under the dialog, not its box: the coin check finds the grid by its path.
  const Vec2 viewAt{0, kDialogY + kGridY};
  Grid& grid = scrollGrid(dialog.transform(), viewAt, kViewSize, kCell, kPerLine, 6, scroll);
  listScrollBar(dialog.transform(), viewAt, *scroll);
  Label* videoUnlock = nullptr;
  button(
      box.transform(), "VideoUnlock", "", {260, 52},
      [s] {
        if (s && s->coinPanel) s->coinPanel->object().setActive(true);
      },
      {-kViewSize.x / 2 + 150, kFooterY}, kOrange, &videoUnlock);
  // The HUD's texts fill the caption when it starts; a shop without a HUD (in tests) takes it now.
  if (auto* texts = root.getComponent<IngameMultilang>())
    texts->add(videoUnlock, "unlockpaiditems");
  else
    videoUnlock->setText(selectedLangpack().text("unlockpaiditems"));

  shop.grid = &grid;
  shop.scrollView = scroll;
  shop.dialog = &dialog;
  shop.gameController = &gc;
  shop.shopItemUITemplate = ingameEntry;
  gc.ingameShopUI = &shop;
  buildCanvas(shop);
}

MenuShopUI& buildMenuShop(Transform& uiRoot, SceneObject* menuPanel, MenuUIController* menu) {
  ensureEveryScreenObjects();
  SceneObject& dialog = hidden(group("ShopDialog", uiRoot));
  markPanel(dialog, PanelKind::Screen);
  MenuShopUI& shop = dialog.addComponent<MenuShopUI>();
  SceneObject& box = node("Box", dialog.transform(), {0, kDialogY});
  panel(box, "ui_panel", kDialogSize);
  addPanelScale(dialog, box);
  Ref<MenuShopUI> s(&shop);
  const char* names[] = {"Dolls", "Vehicles", "Kits", "Props"};
  // The menu's fixed captions: the kit word is lbprop's, the prop word lbkit's.
  MenuMultilang* texts = menu ? menu->menuLang.get() : nullptr;
  Ref<Label>* captions[] = {texts ? &texts->lbchar : nullptr, texts ? &texts->lbveh : nullptr,
                            texts ? &texts->lbprop : nullptr, texts ? &texts->lbkit : nullptr};
  void (MenuShopUI::*shows[])() = {&MenuShopUI::ShowShopChar, &MenuShopUI::ShowShopVehicle, &MenuShopUI::ShowShopItem,
                                   &MenuShopUI::ShowShopProp};
  auto tab = [&](const char* name, int i, std::function<void()> show) -> Label& {
    SceneObject& t = node(name, box.transform(), {kFirstTabX + i * kTabStep, kHeaderY});
    t.addComponent<Widget>().size = kTabSize;
    t.addComponent<UICollider>();
    t.addComponent<Button>().onClick.add(std::move(show));
    Label& caption = text(t.transform(), "Caption", "", {}, 26, kInk);
    caption.depth = 2;
    SceneObject& selectedLook = node("Selected", t.transform());
    panel(selectedLook, "shop_tab_on", kTabSize);
    SceneObject& otherLook = node("Other", t.transform());
    panel(otherLook, "ui_button_off", kTabSize);
    shop.buttonsCategory.push_back({&t, &selectedLook, &otherLook});
    return caption;
  };
  for (int i = 0; i < 4; ++i) {
    auto show = shows[i];
    Label& caption = tab(names[i], i, [s, show] {
      if (s) (s.get()->*show)();
    });
    if (captions[i]) *captions[i] = &caption;
  }
  Ref<FaceShopUI> faces(&addFaceShop(shop, box.transform(), {-170, kFooterY}, kEntrySize));
  Label& facesCaption = tab("Faces", FaceShopUI::kButton, [faces] {
    if (faces) faces->ShowShopFaces();
  });
  if (menu) menu->captions.emplace_back(&facesCaption, "faces");
  Label* back = nullptr;
  withKey(button(box.transform(), "Back", "", {180, 56}, closeWithScale(dialog,
                                                                        [s] {
                                                                          if (s) s->hide();
                                                                        }),
                 {kViewSize.x / 2 - 80, kFooterY}, kGrey, &back),
          "Escape");
  if (menu) menu->captions.emplace_back(back, "back");
  ScrollView* scroll = nullptr;
  shop.grid = &scrollGrid(box.transform(), {0, kGridY}, kViewSize, kCell, kPerLine, 6, scroll);
  listScrollBar(box.transform(), {0, kGridY}, *scroll);
  shop.scrollView = scroll;
  shop.shopdialog = &dialog;
  shop.menuPanel = menuPanel;
  shop.shopItemUITemplate = menuEntry;
  return shop;
}

}  // namespace tumble
