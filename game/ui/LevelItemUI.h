#pragma once
// One entry of the level list: the level's name, picture, price and lock. A tap starts an owned
// level, buys a locked one with coins, or, with too few coins, offers to unlock it by watching a
// video (which also grants 10000 coins) and then starts it.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace tumble {

class Label;
class MenuUIController;
class PlayerPersistentData;
class SceneObject;
class UISprite;
struct LevelEntry;

class LevelItemUI : public Behaviour {
 public:
  /// A picture taller than this is scaled down to it, keeping its proportions.
  static constexpr float kPictureHeight = 120;
  /// The level id whose picture is "startlevel".
  static constexpr int kStartLevelID = 999;
  static constexpr int kVideoCoins = 10000;
  /// Language-pack keys of the video offer and of the host's tip once it is watched.
  static constexpr const char* kVideoOfferKey = "videounlocklevel";
  static constexpr const char* kVideoDoneKey = "rewardentering";
  /// Language-pack key of the caption of the player's own levels.
  static constexpr const char* kOwnLevelKey = "yourlevel";

  Ref<PlayerPersistentData> playerPersistentData;
  int id = 0;
  int price = 0;
  Ref<Label> labelName, labelPrice;
  Ref<UISprite> sprItem, sprPrice;
  /// The lock overlay: the entry's second child.
  Ref<SceneObject> locker;
  Ref<SceneObject> priceButton, videoButton;
  /// "Your level", shown on the player's own levels where a built-in level shows its price.
  Ref<Label> labelOwn;
  Ref<MenuUIController> menuUI;
  std::string itemString;
  const LevelEntry* connectingLevel = nullptr;
  /// A corner badge.
  Ref<SceneObject> spriteJIaoBIao;

  /// The picture name of a level: "startlevel" for id 999, else "level" + id.
  static std::string pictureName(int levelID);

  void setItem(int id, const std::string& name, int price, MenuUIController* menuUI, const LevelEntry* lv);
  void OnCoinAmountChange(int coin);
  void ReCheckItem();
  void unlock();
  void clickItem();
  bool locked() const;

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  void watchVideoToUnlock();
  /// Owned, or one of the player's own levels (free).
  bool owned();
  Event<int>::Id coinListener_ = 0;
};

}  // namespace tumble
