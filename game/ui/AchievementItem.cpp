/*
 * Fills one achievement row from the stored state and passes a claim on to GameFlowData. SetItem
 * picks the caption, sprite and collider state by the achievement's state, and TakePrize later
 * uses the id it stored. Widgets that are not wired are skipped.
 */
#include "game/ui/AchievementItem.h"

#include <algorithm>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Label.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UISprite.h"
#include "game/data/GameAchievement.h"
#include "game/data/GameFlowData.h"
#include "game/data/LanguagePack.h"

namespace tumble {

float achievementBarWidth(int64_t progress, int target) {
  // A target below 1 is finished by its first feed; its bar is full rather than a division by 0.
  if (target < 1) return AchievementItem::kProgressWidth;
  // The cast keeps the division from truncating to whole numbers; the clamp holds the bar at full
  // width once progress passes the target.
  double share = std::clamp(static_cast<double>(progress) / target, 0.0, 1.0);
  // For example, 1 of 3 gives 128 units, while 3 of 256 gives 4.5, which rounds to the even 4.
  return static_cast<float>(math::roundToEven(share * AchievementItem::kProgressWidth));
}

void AchievementItem::SetItem(const GameAchievement& gAchie) {
  id = gAchie.achieID;
  std::string_view key = GameAchievement::descKey(gAchie.achieID);
  // An id without a description key shows the fixed test description instead of a language-pack
  // text.
  std::string_view achieDesc = key.empty() ? GameAchievement::kTestDescription : selectedLangpack().text(key);
  if (lbDesc) lbDesc->setText(gAchie.detailDesc(achieDesc, selectedLangpack().plurals()));
  if (lbPrize) lbPrize->setText(std::to_string(gAchie.achieReward));
  if (sprIcon) {
    sprIcon->setSprite("achie" + std::to_string(gAchie.achieID));
    sprIcon->sizeToPicture();
  }
  int64_t progress = gAchie.currentPlayingAmount();
  switch (gAchie.currentState()) {
    case GameAchievement::kInProgress:
      if (lbButton) lbButton->setText(std::to_string(progress) + "/" + std::to_string(gAchie.achieAmount));
      setButton(kProgressSprite, false);
      break;
    case GameAchievement::kFinished:
      if (lbButton) lbButton->setText(selectedLangpack().text(kClaimKey));
      setButton(kClaimSprite, true);
      break;
    // Any state other than in progress or finished reads as claimed and takes no taps.
    default:
      if (lbButton) lbButton->setText(selectedLangpack().text(kClaimedKey));
      setButton(kClaimedSprite, false);
      break;
  }
  if (prog) prog->size.x = achievementBarWidth(progress, gAchie.achieAmount);
  transform().setLocalScale({1, 1, 1});
}

// Switches the row to its claimed look directly, without another SetItem; the disabled collider
// then stops a second claim from this button.
void AchievementItem::TakePrize() {
  if (GameFlowData* flow = GameFlowData::instance()) flow->TakeAchievement(id);
  if (lbButton) lbButton->setText(selectedLangpack().text(kClaimedKey));
  setButton(kClaimedSprite, false);
}

bool AchievementItem::claimEnabled() const { return buttonCol && buttonCol->enabled(); }

void AchievementItem::setButton(const char* sprite, bool claimable) {
  if (achiButton) achiButton->setSprite(sprite);
  if (buttonCol) buttonCol->setEnabled(claimable);
}

}  // namespace tumble
