#include "game/monkey/TextFitCheck.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "game/monkey/Letters.h"

namespace tumble {

namespace {

/// Where the label draws its text, in its own space (as its drawing places it).
UIRect textRect(Label& label) {
  Vec2 printed = label.printedSize();
  UIRect r = label.rect();
  float x = label.alignment == TextAlign::Left     ? r.x
            : label.alignment == TextAlign::Center ? r.x + (r.w - printed.x) * 0.5f
                                                   : r.right() - printed.x;
  return {x, r.top() - printed.y, printed.x, printed.y};
}

/// The nearest widget above `o` that draws a picture: what the player sees the text sit in (a tap
/// area that draws nothing is not seen).
UISprite* roomOf(const SceneObject& o) {
  for (SceneObject* p = o.parent(); p; p = p->parent()) {
    if (p->getComponent<UIRoot>()) return nullptr;
    auto* sprite = dynamic_cast<UISprite*>(p->getComponent<Widget>());
    if (sprite && sprite->enabled() && sprite->sprite() && sprite->size.x > 0 && sprite->size.y > 0 &&
        sprite->finalColor().a > 0.05f)
      return sprite;
  }
  return nullptr;
}

/// Whether the label's wrapping cut a word between its letters (a word wider than the label),
/// rather than breaking its lines at spaces (or, in Chinese, between any two characters).
bool cutsAWord(Label& label) {
  const std::string& text = label.text();
  const std::vector<std::string>& lines = label.lines();
  size_t at = 0;
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\n')) ++at;
    if (text.compare(at, lines[i].size(), lines[i]) != 0) return false;  // laid out otherwise: no telling
    at += lines[i].size();
    if (lines[i].empty() || at >= text.size()) continue;
    size_t after = at;
    if (letters::alphabetic(letters::before(lines[i], lines[i].size())) && letters::alphabetic(letters::next(text, after)))
      return true;
  }
  return false;
}

std::string describeRoom(const Widget& room) {
  const SceneObject& o = room.object();
  if (o.getComponent<UICollider>()) return "its button " + o.name();
  return "its panel " + o.name();
}

}  // namespace

bool textShows(Label& label, const DrawnWidget& drawn, ScreenBox* textBox) {
  if (label.text().empty() || label.finalColor().a < 0.02f) return false;
  UIRect local = textRect(label);
  if (local.w <= 0) return false;
  ScreenBox box = screenBoxOf(label, local);
  if (textBox) *textBox = box;
  if (drawn.clip && !box.overlaps(*drawn.clip)) return false;
  return box.overlaps(screenBox());
}

std::optional<TextFit::Overflow> MeasuredTextFit::overflow(Label& label, const DrawnWidget& drawn) {
  UIRect local = textRect(label);
  if (label.overflow == LabelOverflow::Wrap && (local.w > label.size.x + kSlack || cutsAWord(label)))
    return Overflow{"its own width (a word cut between its letters)", local.w, label.size.x};

  if (Widget* room = roomOf(label.object())) {
    // The text's corners in the room's space: a rotated stamp keeps its own axes.
    Affine2 toRoot = label.toRoot();
    Affine2 roomToRoot = room->toRoot();
    if (!roomToRoot.degenerate()) {
      float lo = 1e30f, hi = -1e30f;
      for (Vec2 p : {Vec2(local.left(), local.bottom()), Vec2(local.right(), local.bottom()),
                     Vec2(local.right(), local.top()), Vec2(local.left(), local.top())}) {
        float x = roomToRoot.invert(toRoot.apply(p)).x;
        lo = std::min(lo, x);
        hi = std::max(hi, x);
      }
      UIRect r = room->rect();
      if (lo < r.left() - kSlack || hi > r.right() + kSlack) return Overflow{describeRoom(*room), hi - lo, r.w};
    }
  }

  ScreenBox box = screenBoxOf(label, local);
  ScreenBox screen = screenBox();
  float scale = drawn.root ? drawn.root->scale() : 1.0f;
  if (box.left < screen.left - kSlack * scale || box.right > screen.right + kSlack * scale) {
    float past = std::max(screen.left - box.left, box.right - screen.right) / scale;
    return Overflow{"the screen's edge (" + std::to_string(static_cast<int>(std::lround(past))) + " units past it)",
                    box.width() / scale, screen.width() / scale};
  }
  return std::nullopt;
}

void TextFitCheck::inspect(std::vector<MonkeyFault>& faults) {
  std::vector<MonkeyFault> seen;
  for (const DrawnWidget& d : drawnWidgets()) {
    auto* label = dynamic_cast<Label*>(d.widget);
    if (!label || !textShows(*label, d)) continue;
    std::optional<TextFit::Overflow> o = fit_->overflow(*label, d);
    if (!o) continue;
    std::string path = objectPath(*d.object);
    seen.push_back({name(), path + "|" + label->text(),
                    "\"" + label->text() + "\" (" + path + ") is " +
                        std::to_string(static_cast<int>(std::lround(o->textWidth))) + " units wide, past " + o->room +
                        " of " + std::to_string(static_cast<int>(std::lround(o->roomWidth)))});
  }
  for (MonkeyFault& f : lasting_.update(seen)) faults.push_back(std::move(f));
}

}  // namespace tumble
