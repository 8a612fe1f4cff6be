/*
 * Fills the achievements panel from the catalogue's pool. The first opening builds rows through
 * the template; later openings, and the catalogue's update event while the panel is visible,
 * rewrite those rows in place. Row i belongs to pool definition i, so listAchieItems has to keep
 * the pool's order. The summary is worked out afresh from the pool on each refresh.
 */
#include "game/ui/MenuAchievements.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UISprite.h"
#include "game/data/GameFlowData.h"
#include "game/ui/AchievementItem.h"
#include "game/data/LanguagePack.h"

namespace tumble {

AchievementSummary achievementSummary(const GameFlowData& flow) {
  AchievementSummary s;
  s.done = flow.CountComplete();
  s.total = static_cast<int>(flow.achievementPool.size());
  // 3 of 18 is 16.67, which gives 17 and a bar of 17 × 82 / 10 = 139 units; 1 of 8 is 12.5 and
  // goes to the even 12. The check keeps an empty pool from dividing by zero.
  if (s.total > 0) s.percent = static_cast<int>(math::roundToEven(static_cast<double>(s.done) * 100.0 / s.total));
  // "3/18 (17%) achievements earned", "Получено достижений: 3/18 (17%)": the pack's word order.
  s.text = selectedLangpack().format("achievementscount", {s.done, s.total, s.percent});
  // In tenths, so 100 % is exactly 820 (8.2 has no exact binary form).
  s.barWidth = static_cast<float>(s.percent * 82 / 10);
  return s;
}

MenuAchievements::~MenuAchievements() {
  // The listener captures this, so it must not outlive the object.
  if (followed_) followed_->achievementsUpdated.remove(listener_);
}

void MenuAchievements::writeSummary(const AchievementSummary& s) {
  if (comptetedStats) comptetedStats->setText(s.text);
  if (completedAmount) completedAmount->size.x = s.barWidth;
}

void MenuAchievements::followAchievements(GameFlowData& flow) {
  // Every opening calls this; without the early return each would add another listener. A
  // different catalogue first has the old listener removed.
  if (followed_.get() == &flow) return;
  if (followed_) followed_->achievementsUpdated.remove(listener_);
  followed_ = &flow;
  listener_ = flow.achievementsUpdated.add([this] {
    // Changes made while the panel is hidden are not lost: ShowAchie refreshes the rows when it
    // opens.
    if (panelAchie && panelAchie->activeInHierarchy()) UpdateAchie();
  });
}

void MenuAchievements::ShowAchie() {
  if (panelAchie) panelAchie->setActive(true);
  GameFlowData* flow = GameFlowData::instance();
  if (!flow) {
    logLine("the achievements panel has no catalogue to list");
    return;
  }
  followAchievements(*flow);
  AchievementSummary summary = achievementSummary(*flow);
  // Children under the grid mean the rows were built already; building again would double the
  // list.
  if (gridAchie && gridAchie->transform().childCount() > 0) {
    UpdateAchie();
  } else {
    writeSummary(summary);
    if (gridAchie && achieItemTemplate) {
      for (const GameAchievement& a : flow->achievementPool) {
        // The listing ends at the first definition of this id. The rows made so far are still
        // laid out and the list put back to its start below: without that they would sit on top
        // of one another.
        if (a.achieID == kListEndID) break;
        AchievementItem& row = achieItemTemplate(gridAchie->transform());
        row.SetItem(a);
        listAchieItems.emplace_back(&row);
      }
    }
    if (gridAchie) gridAchie->reposition();
  }
  if (scrollViewAchie) {
    // The scroll position lies in both the transform and the clip offset, so the two are reset
    // together.
    scrollViewAchie->transform().setLocalPosition({0, 0, 0});
    if (Panel* clip = scrollViewAchie->getComponent<Panel>()) clip->clipOffset = {0, 0};
  }
}

void MenuAchievements::UpdateAchie() {
  GameFlowData* flow = GameFlowData::instance();
  if (!flow) return;
  writeSummary(achievementSummary(*flow));
  // Walks the whole pool, though the listing may have stopped at kListEndID, so each definition
  // beyond the built rows writes one log line. A row that has been destroyed is skipped.
  for (size_t i = 0; i < flow->achievementPool.size(); ++i) {
    if (i < listAchieItems.size()) {
      if (AchievementItem* row = listAchieItems[i].get()) row->SetItem(flow->achievementPool[i]);
    } else {
      logLine(kTooFewRows);
    }
  }
}

void MenuAchievements::HideAchie() {
  if (panelAchie) panelAchie->setActive(false);
}

}  // namespace tumble
