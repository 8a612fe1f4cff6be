/*
 * Runs the menu scene: it swaps the main panel and the level list, keeps the sound and slow
 * switches in step with the player data, and handles level purchases and starts. `awake` caches
 * the two data singletons first, because the switches and purchases read the cached player data
 * and do nothing without it. The level list is built on its first showing and later only shown or
 * hidden. A purchase runs from `ShowConfirmUnlock` to `unlockItem`, and a start goes through
 * `LoadLevel`, which stores the level before playing it.
 */
#include "game/ui/MenuUIController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/UISprite.h"
#include "game/data/GameFlowData.h"
#include "game/data/LanguagePack.h"
#include "game/data/LevelEntry.h"
#include "game/data/PlayerPersistentData.h"
#include "game/fx/GameTimeManager.h"
#include "game/ui/LevelItemUI.h"
#include "game/ui/LoadUIAsync.h"
#include "game/ui/MenuMultilang.h"
#include "game/ui/MenuPanels.h"

namespace tumble {

namespace {

/// The fixed step the runs are tuned for.
constexpr double kRunFixedStep = 0.02;

}  // namespace

void MenuUIController::awake() {
  gameFlowData = GameFlowData::instance();
  playerPersistentData = PlayerPersistentData::instance();
  PlayerPersistentData* data = playerPersistentData.get();
  playMusic(data && data->Sound());
  showSoundSprite();
  if (sprSlow) sprSlow->setSprite(data && data->Slow() ? kSlowOn : kSlowOffAtStart);
  // With this flag set the scene opens on the level list, not on the main panel.
  if (gameFlowData && gameFlowData->loadLevelsList) ShowLevels();
}

void MenuUIController::start() {
  const LanguagePack& pack = selectedLangpack();
  if (menuLang) menuLang->ChangeLanguage(pack);
  for (auto& [label, key] : captions)
    if (label) label->setText(pack.text(key));
}

Transform& MenuUIController::panelLayer() {
  assert(layerOfPanels && "MenuUIController::panelLayer: the menu's builder sets the layer");
  return layerOfPanels->transform();
}

Transform& MenuUIController::slot(MenuSlot which) {
  // The enum value is the array index, from DailyReward at 0 to Language at 4, so a new slot also
  // needs `kMenuSlotCount` raised.
  const Ref<SceneObject>& spot = slots[static_cast<size_t>(which)];
  assert(spot && "MenuUIController::slot: the menu's builder makes every slot");
  return spot->transform();
}

void MenuUIController::playMusic(bool on) {
  if (!bgMusic) return;
  if (!on)
    bgMusic->stop();
  else if (!bgMusic->isPlaying())
    bgMusic->play();
}

void MenuUIController::showSoundSprite() {
  PlayerPersistentData* data = playerPersistentData.get();
  if (sprSound) sprSound->setSprite(data && data->Sound() ? kSoundOn : kSoundOff);
}

void MenuUIController::ShowLevels() {
  reportPanelState(5);
  if (menuPanel) menuPanel->setActive(false);
  if (levelPanel) levelPanel->setActive(true);
  // The grid's children are the sign that the list was built. If the flow data or the entry
  // template is missing below, the grid stays empty and the next call tries again.
  if (!levelGrid || levelGrid->transform().childCount() > 0) return;  // built once per scene
  lstLevelItem.clear();
  if (!gameFlowData) gameFlowData = GameFlowData::instance();
  if (!gameFlowData || !levelItemTemplate) return;
  for (const LevelEntry* level : gameFlowData->levelList) {
    // A negative price keeps a level out of the list; a price of 0 is still listed.
    if (level->price < 0) continue;
    // A level whose file failed to load (its problems were said at start) cannot be played.
    if (!Engine::current().templates().has(level->templateName)) continue;
    LevelItemUI& entry = levelItemTemplate(levelGrid->transform());
    entry.setItem(level->levelID, level->levelName, level->price, this, level);
    entry.transform().setLocalScale({1, 1, 1});
    lstLevelItem.emplace_back(&entry);
  }
  // Added after the loop so that it comes last, and before `reposition` so that the grid lays it
  // out with the levels.
  if (createLevelEntry) createLevelEntry(levelGrid->transform());
  levelGrid->reposition();
}

void MenuUIController::HideLevels() {
  if (menuPanel) menuPanel->setActive(true);
  if (levelPanel) levelPanel->setActive(false);
}

void MenuUIController::ShowPanel() {
  reportPanelState(6);
  if (obj) obj->setActive(true);
}

void MenuUIController::Sound() {
  PlayerPersistentData* data = playerPersistentData.get();
  if (!data) return;
  data->Sound(!data->Sound());
  showSoundSprite();
  playMusic(data->Sound());
}

void MenuUIController::Slow() {
  PlayerPersistentData* data = playerPersistentData.get();
  if (!data) return;
  data->Slow(!data->Slow());
  if (sprSlow) sprSlow->setSprite(data->Slow() ? kSlowOn : kSlowOffToggled);
}

// Remembers the purchase and tries it at once; `unlock` can then repeat it with the same key,
// price and entry.
void MenuUIController::ShowConfirmUnlock(const std::string& mapString, int price, LevelItemUI* levelItemUI) {
  mString = mapString;
  mPrice = price;
  mProccessing = levelItemUI;
  unlockItem(mString, mPrice, levelItemUI);
}

void MenuUIController::unlock() { unlockItem(mString, mPrice, mProccessing.get()); }

void MenuUIController::HideConfirmUnlock() {}

// Nothing is unlocked unless `checkBuy` accepts the price. The entry may be null, for example when
// it is gone by the time `unlock` runs; the item is then unlocked in the player data and no entry
// is updated.
void MenuUIController::unlockItem(const std::string& itemString, int price, LevelItemUI* mapItemUI) {
  PlayerPersistentData* data = playerPersistentData.get();
  if (!data || !data->checkBuy(price)) return;
  data->unlockItem(itemString);
  if (mapItemUI) mapItemUI->unlock();
}

// Puts the speed back to 1 with the runs' fixed step before the level starts, so a speed set
// earlier does not carry over. A null level clears the stored one and starts nothing.
void MenuUIController::LoadLevel(const LevelEntry* lv) {
  GameTimeManager::setSpeed(1, kRunFixedStep);
  if (!gameFlowData) gameFlowData = GameFlowData::instance();
  if (gameFlowData) gameFlowData->levelTemplate = lv;
  if (lv) playLevel(*lv);
}

void MenuUIController::CheckUnlockLevels() {
  for (auto& entry : lstLevelItem)
    if (entry) entry->ReCheckItem();
}

}  // namespace tumble
