#include "game/monkey/TextFitCheck.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "game/monkey/Letters.h"
#include "game/monkey/DrawnWidgets.h"

namespace tumble {

namespace {

/// The text's width as drawn: its lines as drawn (in the font size it shrank to, a line cut with
/// "…" as cut) laid out again at the screen's pixel size, which the label's drawing uses for
/// sharp text (hinting makes it a little wider or narrower than at the design size), back in
/// design units.
float drawnWidth(Label& label) {
  UIRoot* root = label.root();
  float scale = root ? root->scale() : 1.0f;
  int px = std::max(1, static_cast<int>(std::lround(label.shownFontSize() * scale)));
  Fonts& fonts = Engine::current().service<Renderer>().fonts(label.font);
  int widest = 0;
  for (const std::string& line : label.lines()) widest = std::max(widest, fonts.layout(line, px).width);
  return static_cast<float>(widest) / scale;
}

/// Where the label draws its text, in its own space (as its drawing places it).
UIRect textRect(Label& label) {
  Vec2 printed{drawnWidth(label), label.printedSize().y};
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

std::string units(float v) { return std::to_string(static_cast<int>(std::lround(v))) + " units"; }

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

namespace {

/// A picture or a shown text drawn after the label on the same card, over its text: a stamp or
/// a badge (an overlay as large as half the card, such as a lock's dim layer, is meant to cover).
std::optional<std::string> drawnOver(const std::vector<DrawnWidget>& frame, size_t index, const UISprite& room,
                                     const ScreenBox& text, float slack) {
  const DrawnWidget& self = frame[index];
  auto* label = static_cast<Label*>(self.widget);
  for (size_t j = index + 1; j < frame.size(); ++j) {
    const DrawnWidget& o = frame[j];
    if (isUnder(o.object, self.object) || roomOf(*o.object) != &room) continue;
    ScreenBox box;
    if (auto* other = dynamic_cast<Label*>(o.widget)) {
      if (other->text() == label->text() || !textShows(*other, o, &box)) continue;  // a shadow is a copy
    } else if (auto* sprite = dynamic_cast<UISprite*>(o.widget)) {
      if (!sprite->sprite() || sprite->finalColor().a < 0.05f || sprite->size.x * sprite->size.y > room.size.x * room.size.y / 2)
        continue;
      box = screenBoxOf(*sprite, sprite->rect());
    } else {
      continue;
    }
    if (o.clip) box = box.intersected(*o.clip);
    ScreenBox cut = text.intersected(box);
    if (cut.width() > slack && cut.bottom - cut.top > slack) return o.object->name();
  }
  return std::nullopt;
}

}  // namespace

std::optional<TextFit::Overflow> MeasuredTextFit::overflow(const std::vector<DrawnWidget>& frame, size_t index) {
  const DrawnWidget& drawn = frame[index];
  Label& label = *static_cast<Label*>(drawn.widget);
  UIRect local = textRect(label);
  // A wrapping label's own box draws nothing: past it only a cut word shows (its room is below).
  if (label.overflow == LabelOverflow::Wrap && cutsAWord(label))
    return Overflow{"cuts a word between its letters: the word is wider than the label's " + units(label.size.x)};

  // A label placed beside or across its picture on purpose keeps only to the screen.
  if (Widget* room = label.fitToPicture ? roomOf(label.object()) : nullptr) {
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
      if (lo < r.left() - kSlack || hi > r.right() + kSlack)
        return Overflow{"is " + units(hi - lo) + " wide, past " + describeRoom(*room) + " of " + units(r.w)};
    }
  }

  ScreenBox box = screenBoxOf(label, local);
  ScreenBox screen = screenBox();
  float scale = drawn.root ? drawn.root->scale() : 1.0f;
  if (UISprite* room = label.fitToPicture ? roomOf(label.object()) : nullptr)
    if (std::optional<std::string> over = drawnOver(frame, index, *room, box, kSlack * scale))
      return Overflow{"runs under " + *over + ", drawn over it"};
  if (box.left < screen.left - kSlack * scale || box.right > screen.right + kSlack * scale) {
    float past = std::max(screen.left - box.left, box.right - screen.right) / scale;
    return Overflow{"is " + units(box.width() / scale) + " wide, " + units(past) + " past the screen's edge"};
  }
  return std::nullopt;
}

void TextFitCheck::inspect(std::vector<MonkeyFault>& faults) {
  // One fault a place where a list's entries show theirs (they share its path); one a text elsewhere.
  TextFaultsByPlace texts;
  std::vector<DrawnWidget> frame = drawnWidgets();
  for (size_t i = 0; i < frame.size(); ++i) {
    const DrawnWidget& d = frame[i];
    auto* label = dynamic_cast<Label*>(d.widget);
    if (!label || !textShows(*label, d)) continue;
    std::optional<TextFit::Overflow> o = fit_->overflow(frame, i);
    if (!o) continue;
    texts.add(name(), objectPath(*d.object), label->text(), o->how);
  }
  for (MonkeyFault& f : lasting_.update(texts.take())) faults.push_back(std::move(f));
}

}  // namespace tumble
