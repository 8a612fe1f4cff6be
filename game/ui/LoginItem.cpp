#include "game/ui/LoginItem.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UISprite.h"
#include "game/data/LanguagePack.h"
#include "game/ui/DailyRewardUI.h"

namespace tumble {

namespace {
// "Day 3": the pack's word and the day's number, or the number put into the pack's own wording
// where it has a place for it ("第{0}天").
std::string dayCaption(int number) {
  const std::string& word = selectedLangpack().text("day");
  std::string n = std::to_string(number);
  if (word.find("{0}") != std::string::npos) return fillPlaceholders(word, {n});
  return word + " " + n;
}
}  // namespace

void LoginItem::setItem(int coin, int day, int today) {
  if (lbDay) lbDay->setText(day == today ? selectedLangpack().text("today") : dayCaption(day + 1));
  if (lbCoin) lbCoin->setText("+" + std::to_string(coin));
  if (sprName) sprName->setSprite(day == today ? kTodaySprite : kOtherDaySprite);
  setTappable(day == today);
}

void LoginItem::setTappable(bool on) {
  if (auto* collider = getComponent<UICollider>()) collider->setEnabled(on);
}

void LoginItem::ClickItem() {
  if (menu) menu->CollectReward();
}

}  // namespace tumble
