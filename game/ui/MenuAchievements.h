#pragma once
// The achievements panel as the menu controller carries it: the panel, its scroll view and grid of
// rows, the row template, the rows in pool order, and the summary line and bar ("3/8 (38%)" of the
// prizes claimed). The menu controller derives from it, so the panel's fields and operations are
// the controller's own.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace tumble {

class AchievementItem;
class GameFlowData;
class Grid;
class Label;
class SceneObject;
class ScrollView;
class Transform;
class UISprite;

/// The summary of the claimed prizes.
struct AchievementSummary {
  int done = 0;
  int total = 0;
  /// done × 100 ÷ total, rounded to the nearest integer (halves to even); 0 for an empty pool.
  int percent = 0;
  /// The language pack's "achievementscount" with done, total and percent: "3/18 (17%) achievements
  /// earned", in the pack's own word order.
  std::string text;
  /// Design units of the summary bar: percent × 8.2, truncated (820 at 100 %).
  float barWidth = 0;
};

/// The summary for `flow`'s pool as it is stored now.
AchievementSummary achievementSummary(const GameFlowData& flow);

class MenuAchievements {
 public:
  /// Builds one row under the grid.
  using ItemTemplate = std::function<AchievementItem&(Transform& grid)>;
  /// The first achievement id that ends the panel's listing: it and every later definition of the
  /// pool are not shown.
  static constexpr int kListEndID = 8;
  static constexpr const char* kTooFewRows = "listAchieItems does not contain enough items.";

  MenuAchievements() = default;
  MenuAchievements(const MenuAchievements&) = delete;
  MenuAchievements& operator=(const MenuAchievements&) = delete;
  virtual ~MenuAchievements();

  Ref<SceneObject> panelAchie;
  Ref<ScrollView> scrollViewAchie;
  Ref<Grid> gridAchie;
  ItemTemplate achieItemTemplate;
  std::vector<Ref<AchievementItem>> listAchieItems;
  Ref<Label> comptetedStats;
  Ref<UISprite> completedAmount;

  /// Opens the panel: lists the pool the first time, refreshes the rows afterwards, and puts the
  /// list back to its start.
  void ShowAchie();
  /// Writes the summary and shows definition i of the pool on row i.
  void UpdateAchie();
  void HideAchie();

  /// Empty once this owner is gone: buttons hold it so a tap never reaches a destroyed owner.
  std::weak_ptr<MenuAchievements* const> handle() const { return self_; }

 private:
  void writeSummary(const AchievementSummary& s);
  /// Refreshes the panel whenever the achievements advance or are claimed while it is visible.
  void followAchievements(GameFlowData& flow);

  std::shared_ptr<MenuAchievements* const> self_ = std::make_shared<MenuAchievements* const>(this);
  Ref<GameFlowData> followed_;
  Event<>::Id listener_ = 0;
};

}  // namespace tumble
