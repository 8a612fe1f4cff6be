/*
 * Lists the enabled widgets in drawing order with the clip region each is under, and turns their
 * rectangles into screen boxes. Roots are sorted by their order, then each tree is walked depth
 * first, handing the clip region down. The rest words and keys fault reports: TextFaultsByPlace
 * collects one fault per path through add, and take rewrites those whose path had more texts.
 */
#include "game/monkey/DrawnWidgets.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UIRoot.h"
#include "game/monkey/MonkeyCheck.h"

namespace tumble {

// Boxes that do not meet give an empty box, not a negative size: 0..10 and 20..30 give 20..20.
ScreenBox ScreenBox::intersected(const ScreenBox& o) const {
  ScreenBox b{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
  if (b.right < b.left) b.right = b.left;
  if (b.bottom < b.top) b.bottom = b.top;
  return b;
}

namespace {

// All four corners are mapped because a rotated rectangle can have its extremes at any of them;
// the starting values are inverted so that the first corner replaces them.
ScreenBox boxOf(const UIRoot& root, const Affine2& toRoot, const UIRect& r) {
  ScreenBox b{1e30f, 1e30f, -1e30f, -1e30f};
  for (Vec2 p :
       {Vec2(r.left(), r.bottom()), Vec2(r.right(), r.bottom()), Vec2(r.right(), r.top()), Vec2(r.left(), r.top())}) {
    Vec2 s = root.toScreen(toRoot.apply(p));
    b.left = std::min(b.left, s.x);
    b.top = std::min(b.top, s.y);
    b.right = std::max(b.right, s.x);
    b.bottom = std::max(b.bottom, s.y);
  }
  return b;
}

void walk(SceneObject& o, UIRoot& root, const std::optional<ScreenBox>& clip, std::vector<DrawnWidget>& out) {
  // An inactive object hides its whole subtree, while a disabled widget is only left out itself
  // and its children are still walked.
  if (!o.activeSelf() || o.isDestroyRequested()) return;
  Widget* w = o.getComponent<Widget>();
  if (w && !w->enabled()) w = nullptr;
  std::optional<ScreenBox> inner = clip;
  if (auto* p = dynamic_cast<Panel*>(w); p && p->clipping) {
    ScreenBox region = boxOf(root, p->toRoot(), p->clipRect());
    // Nested clipping panels narrow the region, and the panel itself is listed with its own
    // region.
    inner = clip ? clip->intersected(region) : region;
  }
  if (w) out.push_back({&o, w, &root, inner});
  std::vector<SceneObject*> kids;
  for (auto& c : o.children()) kids.push_back(c.get());
  auto depthOf = [](SceneObject* s) {
    auto* cw = s->getComponent<Widget>();
    return cw ? cw->depth : 0;
  };
  // The sort is stable, so siblings of equal depth keep their child order; one without a widget
  // sorts as depth 0.
  std::stable_sort(kids.begin(), kids.end(), [&](SceneObject* a, SceneObject* b) { return depthOf(a) < depthOf(b); });
  for (SceneObject* c : kids) walk(*c, root, inner, out);
}

}  // namespace

std::vector<DrawnWidget> drawnWidgets() {
  std::vector<UIRoot*> roots;
  for (UIRoot* r : Engine::current().scenes().findObjectsOfType<UIRoot>())
    if (r->enabled()) roots.push_back(r);
  std::stable_sort(roots.begin(), roots.end(), [](UIRoot* a, UIRoot* b) { return a->order < b->order; });
  std::vector<DrawnWidget> out;
  for (UIRoot* r : roots) walk(r->object(), *r, std::nullopt, out);
  return out;
}

ScreenBox screenBoxOf(const Widget& widget, const UIRect& local) {
  UIRoot* root = widget.root();
  if (!root) return {};
  return boxOf(*root, widget.toRoot(), local);
}

ScreenBox screenBox() {
  Vec2 s = Renderer::screenSize();
  return {0, 0, s.x, s.y};
}

std::string quotedText(const std::string& text) {
  std::string q = "\"";
  for (char c : text) q += c == '\n' ? std::string("\\n") : std::string(1, c);
  return q + "\"";
}

// At path A, the text Level 12/30 gives the key A|Level #/#.
std::string textFaultKey(const std::string& path, const std::string& text) {
  std::string key = path + "|";
  for (size_t i = 0; i < text.size(); ++i) {
    bool figure = text[i] >= '0' && text[i] <= '9';
    if (!figure)
      key += text[i];
    else if (i == 0 || text[i - 1] < '0' || text[i - 1] > '9')
      key += '#';
  }
  return key;
}

void markMany(MonkeyFault& fault, const std::map<std::string, int>& others) {
  std::string path = fault.key.substr(0, fault.key.find('|'));
  auto it = others.find(path);
  if (it == others.end() || it->second == 0) return;
  // With several texts at one path, the first one found may differ between frames, so the key
  // drops the text and stays the same.
  fault.key = path + "|*";
  fault.what += " (and " + std::to_string(it->second) + " more texts there)";
}

void TextFaultsByPlace::add(const std::string& check, const std::string& path, const std::string& text,
                            const std::string& why) {
  auto [place, first] = others_.try_emplace(path, 0);
  if (!first) {
    ++place->second;
    return;
  }
  seen_.push_back({check, textFaultKey(path, text), quotedText(text) + " (" + path + ") " + why});
}

std::vector<MonkeyFault> TextFaultsByPlace::take() {
  for (MonkeyFault& f : seen_) markMany(f, others_);
  others_.clear();
  return std::exchange(seen_, {});
}

std::string objectPath(const SceneObject& object) {
  std::string path = object.name();
  for (const SceneObject* o = object.parent(); o; o = o->parent()) path = o->name() + "/" + path;
  return path;
}

}  // namespace tumble
