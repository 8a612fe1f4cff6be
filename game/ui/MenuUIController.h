#pragma once
// The menu scene's controller: the main menu panel and the level list (one of them shows), the
// sound and slow-motion switches, the menu music, buying a level with coins and starting one.
//
// Other screens of the menu hang their parts on it with one call from the scene's builder: a panel
// goes under `panelLayer()` (over the menu, under the coin counter), a button into the free spot
// named for it (`slot(MenuSlot::DailyReward)`, ...), the achievements panel binds
// `achievementsButton`.
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/ui/MenuAchievements.h"

namespace tumble {

class AudioSource;
class GameFlowData;
class Grid;
class Label;
class LevelItemUI;
class MenuMultilang;
class PlayerPersistentData;
class SceneObject;
class ScrollView;
class Transform;
class UISprite;
struct LevelEntry;

/// The free spots of the main menu for buttons other screens add.
enum class MenuSlot { DailyReward, OnlineBonus, Gift, ChannelButtons, Language };
inline constexpr size_t kMenuSlotCount = 5;

// The achievements panel's fields and operations come from MenuAchievements.
class MenuUIController : public Behaviour, public MenuAchievements {
 public:
  /// Builds one level entry under the grid (the entry template).
  using LevelItemTemplate = std::function<LevelItemUI&(Transform& grid)>;

  static constexpr const char* kSoundOn = "btn_tieng_bat";
  static constexpr const char* kSoundOff = "btn_tieng_tat";
  static constexpr const char* kSlowOn = "btn_oc_sen";
  /// The slow switch off as the menu starts with it, and as a tap leaves it.
  static constexpr const char* kSlowOffAtStart = "ocsen";
  static constexpr const char* kSlowOffToggled = "btn_oc_sen_tat";

  /// The panel `ShowPanel` shows.
  Ref<SceneObject> obj;
  Ref<GameFlowData> gameFlowData;
  Ref<PlayerPersistentData> playerPersistentData;
  Ref<SceneObject> levelPanel, menuPanel;
  Ref<ScrollView> levelScrollview;
  Ref<Grid> levelGrid;
  LevelItemTemplate levelItemTemplate;
  /// Builds the list's last entry, which opens the level editor on a new level (none: no entry).
  std::function<void(Transform& grid)> createLevelEntry;
  /// The purchase in progress: item key, price and entry.
  std::string mString;
  int mPrice = 0;
  Ref<LevelItemUI> mProccessing;
  Ref<AudioSource> bgMusic;
  Ref<UISprite> sprSound, sprSlow;
  /// The entries made, in display order.
  std::vector<Ref<LevelItemUI>> lstLevelItem;

  /// The menu's fixed captions of the language pack, filled before the first frame.
  Ref<MenuMultilang> menuLang;
  /// The menu's other captions and the language-pack key of each, filled before the first frame.
  std::vector<std::pair<Ref<Label>, std::string>> captions;
  /// The UI root of the menu's screens.
  Ref<SceneObject> uiRoot;
  /// Where panels of other screens go: over the menu and the level list, under the coin counter.
  Ref<SceneObject> layerOfPanels;
  /// The main menu's achievements button; hidden until the achievements panel binds it.
  Ref<SceneObject> achievementsButton;
  std::array<Ref<SceneObject>, kMenuSlotCount> slots;

  Transform& panelLayer();
  Transform& slot(MenuSlot which);

  void ShowLevels();
  void HideLevels();
  void ShowPanel();
  void Sound();
  void Slow();
  void ShowConfirmUnlock(const std::string& mapString, int price, LevelItemUI* levelItemUI);
  void unlock();
  void HideConfirmUnlock();
  void unlockItem(const std::string& itemString, int price, LevelItemUI* mapItemUI);
  void LoadLevel(const LevelEntry* lv);
  void CheckUnlockLevels();

 protected:
  void awake() override;
  void start() override;

 private:
  void playMusic(bool on);
  void showSoundSprite();
};

}  // namespace tumble
