/*
 * Finds open dialogs by their dim layers and reports two things: a dialog that came by itself over
 * an open screen, at once, and several dialogs open together, once that has lasted. Each
 * inspection compares the dialogs open now with those of the previous one, kept in open_. Dialogs
 * opened by a press on another open dialog are remembered in asked_ and do not count toward the
 * overlap.
 */
#include "game/monkey/ModalCheck.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UISprite.h"
#include "game/monkey/DrawnWidgets.h"
#include "game/ui/DailyRewardUI.h"
#include "game/ui/ModalGate.h"
#include "game/ui/RandomPopupTimer.h"

namespace tumble {

namespace {


bool isDimLayer(const DrawnWidget& d) {
  // The name alone is not enough: the sprite must also be at least 2000 by 2000 in its own units
  // and have a collider.
  auto* sprite = dynamic_cast<UISprite*>(d.widget);
  return sprite && d.object->name() == "Dim" && sprite->size.x >= 2000 && sprite->size.y >= 2000 &&
         d.object->getComponent<UICollider>();
}

/// A panel the screens are built to call a screen (the level list, a shop, the end screen): it
/// fills the view, and the dialogs opened from it stand over it.
bool isScreen(const SceneObject& panel) {
  auto* marker = panel.getComponent<ModalPanel>();
  return marker && marker->kind == PanelKind::Screen;
}

std::string panelName(const SceneObject& panel) {
  const SceneObject* parent = panel.parent();
  return parent ? parent->name() + "/" + panel.name() : panel.name();
}

std::set<const SceneObject*> panelsThatComeByThemselves() {
  std::set<const SceneObject*> out;
  Scenes& scenes = Engine::current().scenes();
  for (RandomPopupTimer* timer : scenes.findObjectsOfType<RandomPopupTimer>(true))
    for (const Ref<SceneObject>& p : timer->panels)
      if (p) out.insert(p.get());
  for (DailyRewardUI* daily : scenes.findObjectsOfType<DailyRewardUI>(true))
    if (daily->loginRewardPanel) out.insert(daily->loginRewardPanel.get());
  return out;
}

}  // namespace

std::vector<ModalPanels::Open> DimmedModalPanels::modals() {
  std::set<const SceneObject*> byThemselves = panelsThatComeByThemselves();
  std::vector<Open> out;
  for (const DrawnWidget& d : drawnWidgets()) {
    if (!isDimLayer(d) || d.widget->finalColor().a >= 0.99f) continue;  // a loading cover
    // The dialog is the dim layer's parent, so a dim layer without one is skipped.
    SceneObject* panel = d.object->parent();
    if (!panel || isScreen(*panel)) continue;
    out.push_back({panel, panelName(*panel), byThemselves.count(panel) > 0});
  }
  return out;
}

std::vector<std::string> DimmedModalPanels::panelScreens() {
  std::vector<std::string> out;
  for (const DrawnWidget& d : drawnWidgets())
    if (isScreen(*d.object)) out.push_back(d.object->name());
  return out;
}

ModalCheck::ModalCheck(std::unique_ptr<ModalPanels> panels, std::function<LastPress()> lastPress)
    : panels_(std::move(panels)), lastPress_(std::move(lastPress)) {}

void ModalCheck::inspect(std::vector<MonkeyFault>& faults) {
  std::vector<ModalPanels::Open> now = panels_->modals();
  auto wasOpen = [this](const ModalPanels::Open& m) {
    return std::any_of(open_.begin(), open_.end(), [&m](const ModalPanels::Open& o) { return o.panel == m.panel; });
  };
  uint64_t frame = Engine::current().time().frameCount;
  LastPress press = lastPress_ ? lastPress_() : LastPress{};
  // Dialogs stay asked for while they stay open.
  std::erase_if(asked_, [&now](SceneObject* p) {
    // The plain pointers in asked_ are only compared. Dropping closed dialogs keeps a new object
    // at an old address from counting as asked for.
    return std::none_of(now.begin(), now.end(), [p](const ModalPanels::Open& m) { return m.panel.get() == p; });
  });
  // In this loop open_ still holds the previous inspection's dialogs, so a panel not in it has
  // just opened. After a press in frame 100, a dialog counts as asked for up to frame 102.
  for (const ModalPanels::Open& m : now) {
    if (wasOpen(m)) continue;
    // A tap on the open dialog in the last frames asked for this one.
    for (const ModalPanels::Open& under : open_)
      if (under.panel && press.object && frame - press.frame <= 2 && isUnder(press.object.get(), under.panel.get()))
        asked_.insert(m.panel.get());
    // When another dialog was already open, only the overlap count below applies.
    if (m.comesByItself && open_.empty())
      for (const std::string& screen : panels_->panelScreens())
        faults.push_back({name(), "unasked:" + m.name + ":" + screen,
                          m.name + " came up by itself over the open " + screen});
  }
  open_ = now;

  std::vector<std::string> counted;
  for (const ModalPanels::Open& m : now)
    if (!asked_.count(m.panel.get())) counted.push_back(m.name);
  std::vector<MonkeyFault> seen;
  if (counted.size() > 1) {
    std::string names;
    for (const std::string& n : counted) names += (names.empty() ? "" : ", ") + n;
    // The text keeps the drawing order but the key is sorted, so two dialogs swapping places do
    // not restart the frame count.
    std::vector<std::string> sorted = counted;
    std::sort(sorted.begin(), sorted.end());
    std::string key = "modals:";
    for (const std::string& n : sorted) key += n + ";";
    seen.push_back({name(), key, std::to_string(counted.size()) + " modals open at once: " + names + " (the last on top)"});
  }
  // Runs with an empty list too, so a frame without an overlap resets the count.
  for (MonkeyFault& f : lasting_.update(seen)) faults.push_back(std::move(f));
}

}  // namespace tumble
