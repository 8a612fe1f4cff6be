#pragma once
// One row of the menu's achievements panel: the icon of the achievement's kind, its description
// with the target filled in, the coin prize, and one button that shows the progress while the
// achievement runs, claims the prize once it is finished, and reads "claimed" afterwards.
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tumble {

class GameAchievement;
class Label;
class UICollider;
class UISprite;

class AchievementItem : public Behaviour {
 public:
  /// Button sprites: in progress, finished (claim), claimed.
  static constexpr const char* kProgressSprite = "btn_xam";
  static constexpr const char* kClaimSprite = "btn_xanh_duong";
  static constexpr const char* kClaimedSprite = "btn_xanh";
  /// Language-pack keys of the button's texts once the prize waits and once it is claimed ("领取"
  /// and "已领取" in the Chinese pack).
  static constexpr std::string_view kClaimKey = "claim";
  static constexpr std::string_view kClaimedKey = "claimed";
  /// Design units of a full progress bar.
  static constexpr float kProgressWidth = 384;

  /// The achievement id shown (the id a claim pays).
  int id = 0;
  Ref<Label> lbDesc;
  Ref<Label> lbButton;
  Ref<Label> lbPrize;
  Ref<UISprite> sprIcon;
  /// The claim button's collider: enabled only while the prize waits to be claimed.
  Ref<UICollider> buttonCol;
  Ref<UISprite> prog;
  Ref<UISprite> achiButton;

  /// Shows `gAchie` as it is stored now.
  void SetItem(const GameAchievement& gAchie);
  /// The claim button: pays the prize of this row's id and shows it claimed.
  void TakePrize();

  /// Whether the claim button takes taps.
  bool claimEnabled() const;

 private:
  void setButton(const char* sprite, bool claimable);
};

/// The width of a progress bar for `progress` of `target`: the share (limited to 0..1) of the
/// full width, rounded to the nearest unit (halves to even); an empty bar for a target below 1.
float achievementBarWidth(int64_t progress, int target);

}  // namespace tumble
