/*
 * Filters the drawn widgets down to those a press gets to, by asking the UI what lies at the
 * middle of each tap area or list.
 */
#include "game/monkey/LiveWidgets.h"

#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISystem.h"
#include "game/monkey/DrawnWidgets.h"

namespace tumble {

namespace {

Vec2 middleOf(const Widget& w, const UIRect& area) {
  UIRoot* root = w.root();
  return root ? root->toScreen(w.toRoot().apply(area.center())) : Vec2{};
}

}  // namespace

std::vector<TapTarget> reachableWidgets(UISystem& ui) {
  std::vector<TapTarget> out;
  for (const DrawnWidget& d : drawnWidgets()) {
    auto* collider = d.object->getComponent<UICollider>();
    if (!collider || !collider->enabled()) continue;
    UIRect area = collider->localArea();
    if (area.w <= 0 || area.h <= 0) continue;
    Vec2 p = middleOf(*d.widget, area);
    // The hit must be this very object: a cover, or a child that takes the tap itself, leaves it
    // out.
    if (ui.hitTest(p) == d.object) out.push_back({d.object, p});
  }
  return out;
}

std::vector<DragArea> dragAreas(UISystem& ui) {
  std::vector<DragArea> out;
  for (const DrawnWidget& d : drawnWidgets()) {
    auto* scroll = d.object->getComponent<ScrollView>();
    auto* panel = dynamic_cast<Panel*>(d.widget);
    if (!scroll || !scroll->isActiveAndEnabled() || !panel) continue;
    ScreenBox box = screenBoxOf(*panel, panel->clipRect());
    Vec2 middle{(box.left + box.right) * 0.5f, (box.top + box.bottom) * 0.5f};
    // Unlike for taps, a hit on anything inside the list counts, since an entry can lie over its
    // middle.
    if (!isUnder(ui.hitTest(middle), d.object)) continue;
    // Any movement but Horizontal is treated as vertical.
    out.push_back({d.object, box, scroll->movement != ScrollView::Movement::Horizontal});
  }
  return out;
}

}  // namespace tumble
