/*
 * Fills one level entry, keeps its price colour in step with the player's coins and decides what a
 * tap does. setItem comes first: it stores the key, level and player data that owned() reads, and
 * starts the coin listener. A tap asks owned() and goes on to the menu or the video offer; a
 * watched video records its reward and then runs the tap again.
 */
#include "game/ui/LevelItemUI.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/UISprite.h"
#include "game/data/DisplayName.h"
#include "game/data/ItemKey.h"
#include "game/data/LanguagePack.h"
#include "game/data/LevelEntry.h"
#include "game/data/PlayerPersistentData.h"
#include "game/host/Constant.h"
#include "game/ui/EventManager.h"
#include "game/ui/LevelPicture.h"
#include "game/ui/MenuUIController.h"
#include "game/ui/ShopEntry.h"

namespace tumble {

std::string LevelItemUI::pictureName(int levelID) {
  return levelID == kStartLevelID ? "startlevel" : "level" + std::to_string(levelID);
}

// Each entry writes the same flag as it awakes, the one for level id 0, whatever level it will
// show.
void LevelItemUI::awake() { PlayerPersistentData::setOwnedFlag(ItemKey{SHOP_TYPE::LEVEL, 0}.text()); }

void LevelItemUI::setItem(int newId, const std::string& name, int newPrice, MenuUIController* owner,
                          const LevelEntry* lv) {
  playerPersistentData = PlayerPersistentData::instance();
  id = newId;
  price = newPrice;
  menuUI = owner;
  if (labelName) labelName->setText(lv ? displayName(*lv) : name);
  if (labelPrice) labelPrice->setText(std::to_string(newPrice));
  if (UISprite* picture = sprItem.get()) {
    picture->setSprite(lv ? levelPicture(*lv, pictureName(newId)) : nullptr);
    picture->sizeToPicture();
    // sizeToPicture must have run, as this reads the picture's own height: 240 gives a scale of
    // 0.5, while 60 stays at 1 and is not enlarged.
    float scale = picture->size.y > kPictureHeight ? kPictureHeight / picture->size.y : 1.0f;
    picture->transform().setLocalScale({scale, scale, 1});
  }
  itemString = ItemKey{SHOP_TYPE::LEVEL, newId}.text();
  connectingLevel = lv;
  bool own = lv && lv->userMade;
  if (labelOwn) {
    labelOwn->object().setActive(own);
    if (own) labelOwn->setText(selectedLangpack().text(kOwnLevelKey));
  }
  PlayerPersistentData* data = playerPersistentData.get();
  // owned() reads itemString and connectingLevel, so both must be set before this line.
  if (locker) locker->setActive(!owned());
  if (!data) return;
  OnCoinAmountChange(data->Coin());
  // An entry can be filled again; the id check keeps it from listening twice.
  if (coinListener_ == 0) {
    // The listener holds a Ref and tests it, so a coin change after the entry is gone does
    // nothing.
    Ref<LevelItemUI> self(this);
    coinListener_ = data->OnCoinChange.add([self](int coin) {
      if (self) self->OnCoinAmountChange(coin);
    });
  }
}

void LevelItemUI::OnCoinAmountChange(int coin) {
  if (priceButton) priceButton->setActive(true);
  if (videoButton) videoButton->setActive(false);
  if (spriteJIaoBIao) spriteJIaoBIao->setActive(false);
  // Unlike the item shops, exactly enough coins shows as affordable here.
  if (sprPrice) sprPrice->setSprite(coin < price ? ShopEntry::kUnaffordable : ShopEntry::kAffordable);
}

void LevelItemUI::ReCheckItem() {
  if (locker) locker->setActive(!owned());
}

bool LevelItemUI::owned() {
  // Tested before the player data, so the player's own levels count as owned even without it.
  if (connectingLevel && connectingLevel->userMade) return true;
  PlayerPersistentData* data = playerPersistentData.get();
  return data && data->hasShopItem(itemString, id);
}

void LevelItemUI::unlock() {
  // Hides the overlay only; ownership is not recorded here, and ReCheckItem may show the lock
  // again.
  if (locker) locker->setActive(false);
}

bool LevelItemUI::locked() const { return locker && locker->activeSelf(); }

void LevelItemUI::clickItem() {
  if (owned()) {
    if (menuUI) menuUI->LoadLevel(connectingLevel);
    return;
  }
  if (PlayerPersistentData::Coin() < price) {
    Ref<LevelItemUI> self(this);
    if (EventManager* hub = EventManager::instance())
      hub->TipPopup("Tip", selectedLangpack().text(kVideoOfferKey), [self] {
        if (self) self->watchVideoToUnlock();
      });
  }
  if (menuUI) menuUI->ShowConfirmUnlock(itemString, price, this);
}

void LevelItemUI::watchVideoToUnlock() {
  Ref<LevelItemUI> self(this);
  // The key is copied so that the reward can be recorded even if the entry is gone when the video
  // ends.
  std::string key = itemString;
  Constant::openVideo([self, key] {
    // Coins and unlock are recorded before clickItem, which asks owned() and the coin count anew.
    PlayerPersistentData::grantCoins(kVideoCoins);
    PlayerPersistentData::setLevelVideoUnlocked(key);
    if (self) self->clickItem();
    Constant::showTip(selectedLangpack().text(kVideoDoneKey));
  });
}

void LevelItemUI::onDestroy() {
  // Id 0 means no listener was added, as when setItem found no player data.
  if (PlayerPersistentData* data = playerPersistentData.get(); data && coinListener_ != 0)
    data->OnCoinChange.remove(coinListener_);
  coinListener_ = 0;
}

}  // namespace tumble
